/*
 * Connects the main window's bWatch and bLogin buttons to handlers that act on the blog row
 * selected in LvSiteItiran. bWatch opens the blog's address in a new browser. bLogin takes
 * ownership of the browser routines, builds an engine context from the row and the window, and
 * runs the kind's login routine. Each handler holds a copy of the view, whose members refer to the
 * window's objects.
 */
#include "blogs/blog_engine_buttons.h"

#include "accounts/account_list_view.h"
#include "blogs/blog_buttons_view.h"
#include "blogs/blog_engine_dispatch.h"
#include "browsing/browser_routines.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"
#include "textutil/controls/cbeditex.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

BlogEngineContext BlogEngineContextOf(const BlogButtonsView& view, const SiteRow& row) {
    // The category word is read from eCateWord when the context is built and converted to
    // Shift-JIS; localNow stays empty, so posts use the system clock.
    BlogEngineContext ctx{view.browser,
                          view.IdHTTP1,
                          view.Services,
                          row,
                          platform::QStringToSjis(view.eCateWord->currentText()),
                          {},
                          {}};
    QLabel* lblTest = view.lblTest;
    // The label pointer is captured instead of the view. repaint draws the step number at once
    // rather than waiting for a later paint.
    ctx.showStep = [lblTest](const std::string& step) {
        lblTest->setText(platform::SjisToQString(step));
        lblTest->repaint();
    };
    return ctx;
}

void bWatchClick(const BlogButtonsView& view) {
    const QTreeWidgetItem* item = SelectedRow(view.LvSiteItiran);
    TBrowserRoutines& browser = view.browser;
    // Does nothing without a selection or while a run owns the browser.
    if (!item || browser.IsOwned())
        return;
    const SiteRow row = SiteRowOf(item);
    view.eURL->setText(platform::SjisToQString(row.blogUrl));
    browser.ReCreateBrowser(false);
    // A navigation error is swallowed; the handler does not wait for the page.
    try {
        browser.WebBrowser1->navigate(platform::SjisToQString(row.blogUrl));
    } catch (const platform::browser::BrowserError&) {
        // An address the browser cannot open shows nothing; the user sees the address in eURL.
    }
}

void bLoginClick(const BlogButtonsView& view) {
    const QTreeWidgetItem* item = SelectedRow(view.LvSiteItiran);
    TBrowserRoutines& browser = view.browser;
    // A search waiting on IdHTTP1 would fail the login's address check.
    if (!item || browser.IsOwned() || !view.activity.Idle())
        return;
    const SiteRow row = SiteRowOf(item);
    // Ownership lasts until owned goes out of scope at the end of the handler, so IsOwned keeps
    // the other handler out meanwhile.
    TBrowserOwnership owned = browser.Own();
    browser.ReCreateBrowser(false);
    view.bLogin->setEnabled(false);
    view.LSyoriMsgTopLeft->setText(QStringLiteral("実行中"));
    // Clearing the flag before the login keeps an earlier stop from ending it at once; clearing it
    // again afterwards keeps this run's stop from carrying over.
    browser.flgStop = false;
    BlogEngineContext ctx = BlogEngineContextOf(view, row);
    // The result is not used; a failed login only ends with the status cleared.
    LoginByKind(row.kind, ctx);
    view.LSyoriMsgTopLeft->clear();
    view.bLogin->setEnabled(true);
    browser.flgStop = false;
}

void ConnectBlogButtons(const BlogButtonsView& view) {
    QObject::connect(view.bWatch, &QPushButton::clicked, &view.window, [view] { bWatchClick(view); });
    QObject::connect(view.bLogin, &QPushButton::clicked, &view.window, [view] { bLoginClick(view); });
}

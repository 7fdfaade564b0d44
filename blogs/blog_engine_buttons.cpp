#include "blogs/blog_engine_buttons.h"

#include "accounts/account_list_view.h"
#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"
#include "blogs/blog_engine_dispatch.h"
#include "textutil/controls/cbeditex.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

BlogEngineContext BlogEngineContextOf(TfrmMain& window, const SiteRow& row) {
    BlogEngineContext ctx{window.Browser(),
                          *window.IdHTTP1,
                          window.Services,
                          row,
                          platform::QStringToSjis(window.eCateWord->currentText()),
                          {},
                          {}};
    QLabel* lblTest = window.lblTest;
    ctx.showStep = [lblTest](const std::string& step) {
        lblTest->setText(platform::SjisToQString(step));
        lblTest->repaint();
    };
    return ctx;
}

void bWatchClick(TfrmMain& window) {
    const QTreeWidgetItem* item = SelectedRow(window.LvSiteItiran);
    TBrowserRoutines& browser = window.Browser();
    if (!item || browser.IsOwned())
        return;
    const SiteRow row = SiteRowOf(item);
    window.eURL->setText(platform::SjisToQString(row.blogUrl));
    browser.ReCreateBrowser(false);
    try {
        browser.WebBrowser1->navigate(platform::SjisToQString(row.blogUrl));
    } catch (const platform::browser::BrowserError&) {
        // An address the browser cannot open shows nothing; the user sees the address in eURL.
    }
}

void bLoginClick(TfrmMain& window) {
    const QTreeWidgetItem* item = SelectedRow(window.LvSiteItiran);
    TBrowserRoutines& browser = window.Browser();
    if (!item || browser.IsOwned())
        return;
    const SiteRow row = SiteRowOf(item);
    TBrowserOwnership owned = browser.Own();
    browser.ReCreateBrowser(false);
    window.bLogin->setEnabled(false);
    window.LSyoriMsgTopLeft->setText(QStringLiteral("実行中"));
    browser.flgStop = false;
    BlogEngineContext ctx = BlogEngineContextOf(window, row);
    LoginByKind(row.kind, ctx);
    window.LSyoriMsgTopLeft->clear();
    window.bLogin->setEnabled(true);
    browser.flgStop = false;
}

void ConnectBlogButtons(TfrmMain& window) {
    QObject::connect(window.bWatch, &QPushButton::clicked, &window, [&window] { bWatchClick(window); });
    QObject::connect(window.bLogin, &QPushButton::clicked, &window, [&window] { bLoginClick(window); });
}

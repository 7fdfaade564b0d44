/*
 * Wires the four video-site search buttons and hit combos to their handlers. A click checks the
 * keyword and holds the window's search activity. GetMv then clears the site's lists and runs the
 * site's search, with a stop test tied to the browser's stop flag and a waiting hook on the status
 * line. It refills the hit list and combo in the same order and may navigate to the first hit. A
 * combo pick navigates a re-created browser to that hit's watch page.
 */
#include "search/search_main_window.h"

#include "browsing/browser_routines.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"
#include "platform/responsive_wait.h"
#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "search/search_runner.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Tells in the status line that a request waits for its answer, from the first wait to the search's end.
class WaitingStatus {
  public:
    // The status line's text is saved at construction, so the destructor puts it back whether or
    // not Show ever ran.
    explicit WaitingStatus(QLabel* statusLine) : statusLine_(statusLine), before_(statusLine->text()) {}
    ~WaitingStatus() { statusLine_->setText(before_); }
    WaitingStatus(const WaitingStatus&) = delete;
    WaitingStatus& operator=(const WaitingStatus&) = delete;

    void Show() { statusLine_->setText(kSearchWaitingStatus); }

  private:
    QLabel* statusLine_;
    QString before_;
};

VideoSearchResult Search(const SearchView& view, VideoSite site, const std::string& keyword) {
    // The stop test processes events while a request waits and reports the browser's stop flag.
    // whileWaiting first puts the waiting text in the status line, and that text stays until
    // waiting is destroyed at the end of Search.
    const SearchStopTest stopTest =
        platform::ProcessEventsWhileWaiting([&browser = view.browser] { return browser.flgStop; });
    WaitingStatus waiting(view.LSyoriMsgTopLeft);
    const SearchStopTest whileWaiting = [&stopTest, &waiting] {
        waiting.Show();
        return stopTest();
    };
    // chkAuto's state is passed on as the automatic mode, which the runner uses as the quiet flag,
    // so an automatic search shows no access-error message.
    const VideoSearchContext context{
        view.IdHTTP1, view.IdHTTP2, view.Services, stopTest, view.chkAuto->isChecked(), whileWaiting};
    switch (site) {
    case VideoSite::YouTube:
        // Descriptions are taken unless chkMv_YNotDESC is checked.
        return SearchYouTube(context, keyword, !view.chkMv_YNotDESC->isChecked());
    case VideoSite::Dailymotion:
        return SearchDailymotion(context, keyword);
    case VideoSite::Fc2Video:
        return SearchFc2Video(context, keyword);
    case VideoSite::Nicovideo:
        // Nicovideo, and any value the switch does not name, reaches the Nicovideo search after
        // the switch.
        break;
    }
    return SearchNicovideo(context, keyword);
}

// A navigation that cannot start leaves the browser as it was; the address box still names the hit.
void Show(const SearchView& view, const std::string& url) {
    try {
        // The address is Shift-JIS and is converted before navigating.
        view.browser.WebBrowser1->navigate(platform::SjisToQString(url));
    } catch (const platform::browser::BrowserError&) {
    }
}

void SearchClick(const SearchView& view, VideoSite site, bool showHit) {
    const VideoSiteControls& controls = ControlsOf(view, site);
    if (SearchKeywordMissing(platform::QStringToSjis(controls.keyword->text()))) {
        widgets::msgbox::Tell(view.window, kSearchKeywordMissingMessage);
        // A run keeps the source page it works on.
        if (view.activity.Runs(WindowActivity::Kind::Run))
            return;
        view.PageControl2->setCurrentWidget(controls.sheet);
        controls.keyword->setFocus();
        return;
    }
    // The hold lasts until SearchClick returns, so it covers all of GetMv, the same span in which
    // the button is disabled.
    const WindowActivity::Hold searching(view.activity, WindowActivity::Kind::Search);
    controls.button->setEnabled(false);
    GetMv(view, site, showHit);
    controls.button->setEnabled(true);
}

} // namespace

void bGetMvClick(const SearchView& view, VideoSite site) {
    // The click is dropped when SearchMayStart refuses for the current activity and IdHTTP1. An
    // owned browser only keeps the first hit from being shown.
    if (!view.activity.SearchMayStart(view.IdHTTP1))
        return;
    SearchClick(view, site, !view.browser.IsOwned());
}

void bGetMvClickByRun(const SearchView& view, VideoSite site) {
    // The run holds the browser itself, so the first hit is always shown.
    SearchClick(view, site, true);
}

void GetMv(const SearchView& view, VideoSite site, bool showHit) {
    const VideoSiteControls& controls = ControlsOf(view, site);
    // The lists are emptied before the search, so a stop or failure leaves them empty rather than
    // holding the previous hits.
    controls.hits.clear();
    controls.combo->clear();
    VideoSearchResult result = Search(view, site, platform::QStringToSjis(controls.keyword->text()));
    controls.hits = std::move(result.hits);
    if (!result.message.isEmpty())
        widgets::msgbox::Tell(view.window, result.message);
    // Signals are blocked while the combo is filled and its index set, so no connected handler
    // sees these changes as picks.
    const QSignalBlocker quiet(controls.combo);
    for (const std::string& hit : controls.hits)
        controls.combo->addItem(platform::SjisToQString(MovieHitField(hit, 1)));
    if (controls.hits.empty())
        return;
    controls.combo->setCurrentIndex(0);
    if (!showHit)
        return;
    // Field 4 of a hit line is the watch-page address.
    const std::string url = MovieHitField(controls.hits.front(), 4);
    view.eURL->setText(platform::SjisToQString(url));
    Show(view, url);
}

void cboMvChange(const SearchView& view, VideoSite site) {
    const VideoSiteControls& controls = ControlsOf(view, site);
    const int index = controls.combo->currentIndex();
    // Nothing happens while the browser is owned, or when the index has no hit line, for example
    // -1 for an empty combo.
    if (view.browser.IsOwned() || index < 0 || static_cast<std::size_t>(index) >= controls.hits.size())
        return;
    view.eURL->setText(platform::SjisToQString(MovieHitField(controls.hits[index], 4)));
    // Unlike GetMv, a pick re-creates the browser before navigating.
    view.browser.ReCreateBrowser(false);
    Show(view, MovieHitField(controls.hits[index], 4));
}

void ConnectVideoSearches(const SearchView& view) {
    for (const VideoSite site : kVideoSites) {
        const VideoSiteControls& controls = ControlsOf(view, site);
        QObject::connect(controls.button, &QPushButton::clicked, &view.window,
                         [view, site] { bGetMvClick(view, site); });
        QObject::connect(controls.combo, &QComboBox::activated, &view.window,
                         [view, site] { cboMvChange(view, site); });
    }
}

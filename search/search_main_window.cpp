#include "search/search_main_window.h"

#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"
#include "widgets/message_box.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"
#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "search/search_runner.h"
#include "search/search_site_controls.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

VideoSearchResult Search(TfrmMain& form, VideoSite site, const std::string& keyword) {
    const SearchStopTest stopTest = [&form] {
        QCoreApplication::processEvents();
        return form.Browser().flgStop;
    };
    const VideoSearchContext context{*form.IdHTTP1, *form.IdHTTP2, form.Services, stopTest,
                                     form.chkAuto->isChecked(), stopTest};
    switch (site) {
    case VideoSite::YouTube:
        return SearchYouTube(context, keyword, !form.chkMv_YNotDESC->isChecked());
    case VideoSite::Dailymotion:
        return SearchDailymotion(context, keyword);
    case VideoSite::Fc2Video:
        return SearchFc2Video(context, keyword);
    case VideoSite::Nicovideo:
        break;
    }
    return SearchNicovideo(context, keyword);
}

// A navigation that cannot start leaves the browser as it was; the address box still names the hit.
void Show(TfrmMain& form, const std::string& url) {
    try {
        form.Browser().WebBrowser1->navigate(platform::SjisToQString(url));
    } catch (const platform::browser::BrowserError&) {
    }
}

void SearchClick(TfrmMain& form, VideoSite site, bool showHit) {
    const VideoSiteControls controls = ControlsOf(form, site);
    if (SearchKeywordMissing(platform::QStringToSjis(controls.keyword->text()))) {
        mainwindow::msgbox::Tell(form, kSearchKeywordMissingMessage);
        form.PageControl2->setCurrentWidget(controls.sheet);
        controls.keyword->setFocus();
        return;
    }
    controls.button->setEnabled(false);
    GetMv(form, site, showHit);
    controls.button->setEnabled(true);
}

} // namespace

void bGetMvClick(TfrmMain& form, VideoSite site) {
    SearchClick(form, site, !form.Browser().IsOwned());
}

void bGetMvClickByRun(TfrmMain& form, VideoSite site) {
    SearchClick(form, site, true);
}

void GetMv(TfrmMain& form, VideoSite site, bool showHit) {
    const VideoSiteControls controls = ControlsOf(form, site);
    controls.hits.clear();
    controls.combo->clear();
    VideoSearchResult result = Search(form, site, platform::QStringToSjis(controls.keyword->text()));
    controls.hits = std::move(result.hits);
    if (!result.message.isEmpty())
        mainwindow::msgbox::Tell(form, result.message);
    const QSignalBlocker quiet(controls.combo);
    for (const std::string& hit : controls.hits)
        controls.combo->addItem(platform::SjisToQString(MovieHitField(hit, 1)));
    if (controls.hits.empty())
        return;
    controls.combo->setCurrentIndex(0);
    if (!showHit)
        return;
    const std::string url = MovieHitField(controls.hits.front(), 4);
    form.eURL->setText(platform::SjisToQString(url));
    Show(form, url);
}

void cboMvChange(TfrmMain& form, VideoSite site) {
    const VideoSiteControls controls = ControlsOf(form, site);
    const int index = controls.combo->currentIndex();
    if (form.Browser().IsOwned() || index < 0 || static_cast<std::size_t>(index) >= controls.hits.size())
        return;
    form.eURL->setText(platform::SjisToQString(MovieHitField(controls.hits[index], 4)));
    form.Browser().ReCreateBrowser(false);
    Show(form, MovieHitField(controls.hits[index], 4));
}

void ConnectVideoSearches(TfrmMain& form) {
    for (const VideoSite site : kVideoSites) {
        const VideoSiteControls controls = ControlsOf(form, site);
        QObject::connect(controls.button, &QPushButton::clicked, &form,
                         [&form, site] { bGetMvClick(form, site); });
        QObject::connect(controls.combo, &QComboBox::activated, &form,
                         [&form, site] { cboMvChange(form, site); });
    }
}

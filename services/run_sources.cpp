/*
 * Maps the main window's video pages to their controls and lists. Pages 1 to 4 each give a site, a
 * tag, a keyword box, a combo, a hit list and a posted-key list. The tag lookup scans those same
 * pages, and the selected blog row is read from the site list.
 */
#include "services/run_sources.h"

#include "mainwindow/account_list_view.h"
#include "mainwindow/main_form.h"
#include "services/schedule_row.h"

#include <QTreeWidget>

namespace run {

std::optional<VideoSource> VideoSourceOfPage(TfrmMain& main, int page) {
    switch (page) {
    case 1:
        return VideoSource{page,         VideoSite::YouTube, schedule::kTagMovieY, main.eMvKWD_Y,
                           main.cboMv_Y, main.slMv_Y,        main.slPostedMv_Y};
    case 2:
        return VideoSource{
            page,        VideoSite::Dailymotion, schedule::kTagMovieD, main.eMvKWD_D, main.cboMv_D,
            main.slMv_D, main.slPostedMv_D};
    case 3:
        return VideoSource{page,         VideoSite::Fc2Video, schedule::kTagMovieF, main.eMvKWD_F,
                           main.cboMv_F, main.slMv_F,         main.slPostedMv_F};
    case 4:
        return VideoSource{page,         VideoSite::Nicovideo, schedule::kTagMovieN, main.eMvKWD_N,
                           main.cboMv_N, main.slMv_N,          main.slPostedMv_N};
    default:
        return std::nullopt;
    }
}

// Pages 1 to 4 all give a value, so the dereference in the loop always has a source. The first
// page whose tag equals the caption wins.
std::optional<VideoSource> VideoSourceOfTag(TfrmMain& main, std::string_view tag) {
    for (int page = 1; page <= 4; ++page) {
        std::optional<VideoSource> source = VideoSourceOfPage(main, page);
        if (source->tag == tag)
            return source;
    }
    return std::nullopt;
}

SiteRow SelectedBlog(TfrmMain& main) {
    const QTreeWidgetItem* item = SelectedRow(main.LvSiteItiran);
    return item ? SiteRowOf(item) : SiteRow{};
}

} // namespace run

#include "run/run_sources.h"

#include "accounts/account_list_view.h"
#include "mainwindow/main_form.h"

#include <QTreeWidget>

namespace run {

std::optional<VideoSource> VideoSourceOfPage(TfrmMain& main, int page) {
    for (const VideoSite site : kVideoSites) {
        const VideoSource source = ControlsOf(main, site);
        if (source.page == page)
            return source;
    }
    return std::nullopt;
}

std::optional<VideoSource> VideoSourceOfTag(TfrmMain& main, std::string_view tag) {
    for (const VideoSite site : kVideoSites) {
        const VideoSource source = ControlsOf(main, site);
        if (source.tag == tag)
            return source;
    }
    return std::nullopt;
}

SiteRow SelectedBlog(TfrmMain& main) {
    const QTreeWidgetItem* item = SelectedRow(main.LvSiteItiran);
    return item ? SiteRowOf(item) : SiteRow{};
}

} // namespace run

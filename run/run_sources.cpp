/*
 * Finds a video site's controls by run page number or by posted-log tag, scanning kVideoSites in
 * order and returning the first match. Also reads the blog row selected in LvSiteItiran.
 */
#include "run/run_sources.h"

#include "accounts/account_list_view.h"
#include "run/run_view.h"

#include <QTreeWidget>

namespace run {

std::optional<VideoSource> VideoSourceOfPage(const RunView& main, int page) {
    for (const VideoSite site : kVideoSites) {
        const VideoSource source = ControlsOf(main.search, site);
        if (source.page == page)
            return source;
    }
    return std::nullopt;
}

std::optional<VideoSource> VideoSourceOfTag(const RunView& main, std::string_view tag) {
    for (const VideoSite site : kVideoSites) {
        const VideoSource source = ControlsOf(main.search, site);
        if (source.tag == tag)
            return source;
    }
    return std::nullopt;
}

SiteRow SelectedBlog(const RunView& main) {
    const QTreeWidgetItem* item = SelectedRow(main.LvSiteItiran);
    // With no row selected this returns a default SiteRow, whose fields movi_proc then uses as
    // they are.
    return item ? SiteRowOf(item) : SiteRow{};
}

} // namespace run

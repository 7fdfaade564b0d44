#pragma once

#include "run/run_pages.h"
#include "search/search_site_controls.h"

#include <optional>
#include <string_view>

struct RunView;

struct SiteRow;

// The main window's source pages as a run sees them.
namespace run {

using VideoSource = VideoSiteControls;

// Nothing for the news and free-report pages.
std::optional<VideoSource> VideoSourceOfPage(const RunView& main, int page);
// Nothing for a caption that is no video tag.
std::optional<VideoSource> VideoSourceOfTag(const RunView& main, std::string_view tag);

// The blog row selected in LvSiteItiran; an empty row when none is.
SiteRow SelectedBlog(const RunView& main);

} // namespace run

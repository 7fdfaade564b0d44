#pragma once

#include "mainwindow/text_lines.h"
#include "services/run_pages.h"
#include "services/search_main_window.h"

#include <optional>
#include <string_view>

class QComboBox;
class TCBEditEx;
class TfrmMain;

struct SiteRow;

// The main window's source pages as a run sees them.
namespace run {

struct VideoSource {
    int page; // index of PageControl2
    VideoSite site;
    std::string_view tag; // the TweetKbn tag and the tag of the posted log
    TCBEditEx* keyword;
    QComboBox* combo;
    mainwindow::StringList& hits;
    mainwindow::StringList& postedKeys;
};

// Nothing for the news and free-report pages.
std::optional<VideoSource> VideoSourceOfPage(TfrmMain& main, int page);
// Nothing for a caption that is no video tag.
std::optional<VideoSource> VideoSourceOfTag(TfrmMain& main, std::string_view tag);

// The blog row selected in LvSiteItiran; an empty row when none is.
SiteRow SelectedBlog(TfrmMain& main);

} // namespace run

#pragma once

#include "appdata/text_lines.h"

#include <string_view>

class QComboBox;
class QPushButton;
class QWidget;
class TCBEditEx;

// The four video sites of the main window's source pages.
enum class VideoSite { YouTube, Dailymotion, Fc2Video, Nicovideo };

inline constexpr VideoSite kVideoSites[] = {VideoSite::YouTube, VideoSite::Dailymotion, VideoSite::Fc2Video,
                                            VideoSite::Nicovideo};

// One video site's page, controls and lists on the main window.
struct VideoSiteControls {
    VideoSite site;
    int page;             // index of PageControl2
    std::string_view tag; // the TweetKbn tag and the tag of the posted log
    QWidget* sheet;
    TCBEditEx* keyword;
    QPushButton* button;
    QComboBox* combo;
    appdata::StringList& hits;
    appdata::StringList& postedKeys;
};

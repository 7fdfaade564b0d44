#pragma once

// Each video site's page, controls and lists on the main window, in one table.

#include "appdata/text_lines.h"
#include "search/search_main_window.h"

#include <string_view>

class QComboBox;
class QPushButton;
class QWidget;
class TCBEditEx;
class TfrmMain;

struct VideoSiteControls {
    VideoSite site;
    int page;             // index of PageControl2
    std::string_view tag; // the TweetKbn tag and the tag of the posted log
    QWidget* sheet;
    TCBEditEx* keyword;
    QPushButton* button;
    QComboBox* combo;
    mainwindow::StringList& hits;
    mainwindow::StringList& postedKeys;
};

inline constexpr VideoSite kVideoSites[] = {VideoSite::YouTube, VideoSite::Dailymotion, VideoSite::Fc2Video,
                                            VideoSite::Nicovideo};

VideoSiteControls ControlsOf(TfrmMain& form, VideoSite site);

#pragma once

#include "browsing/window_activity.h"
#include "search/search_site_controls.h"

#include <array>

class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;
class TBrowserRoutines;
class TCBEditEx;

namespace appdata {
struct ServiceSettings;
}
namespace platform {
class HttpClient;
}

// What the video searches use of the main window: the four sites' controls and lists, the browser
// that shows a hit (its flgStop stops a search, as the window's close sets it), the two clients of a search
// and the service addresses.
struct SearchView {
    QWidget& window;
    TBrowserRoutines& browser;
    // The window's run and search, which a search must not start inside.
    WindowActivity& activity;
    platform::HttpClient& IdHTTP1;
    platform::HttpClient& IdHTTP2;
    const appdata::ServiceSettings& Services;
    QTabWidget* PageControl2;
    QCheckBox* chkAuto;
    QCheckBox* chkMv_YNotDESC;
    TCBEditEx* eURL;
    // The status line, which says when a search request waits for its answer.
    QLabel* LSyoriMsgTopLeft;
    // In the order of kVideoSites.
    std::array<VideoSiteControls, 4> sites;
};

inline const VideoSiteControls& ControlsOf(const SearchView& view, VideoSite site) {
    return view.sites[static_cast<std::size_t>(site)];
}

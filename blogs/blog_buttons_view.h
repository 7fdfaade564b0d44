#pragma once

#include "browsing/window_activity.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class TBrowserRoutines;
class TCBEditEx;

namespace appdata {
struct ServiceSettings;
}
namespace platform {
class HttpClient;
}

// What the blog buttons and an engine's context use of the main window.
struct BlogButtonsView {
    QWidget& window;
    TBrowserRoutines& browser;
    // The window's run and search: a login does not start inside a search.
    WindowActivity& activity;
    // The client of the blog-address check.
    platform::HttpClient& IdHTTP1;
    const appdata::ServiceSettings& Services;
    QTreeWidget* LvSiteItiran;
    QComboBox* eCateWord;
    QLabel* lblTest;
    QLabel* LSyoriMsgTopLeft;
    TCBEditEx* eURL;
    QPushButton* bWatch;
    QPushButton* bLogin;
};

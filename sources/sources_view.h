#pragma once

#include "appdata/text_lines.h"
#include "browsing/window_activity.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TCBEditEx;

namespace platform {
class HttpClient;
}

// What the news, free-report and shortening code use of the main window.
struct SourcesView {
    QWidget& window;
    // The window's run and search, which the free-report search must not start inside.
    WindowActivity& activity;
    // The stop flag of the window's runs and searches (the browser's flgStop), which gives a wait up.
    const bool& flgStop;
    // The client of the shortening script.
    platform::HttpClient& IdHTTP1;
    QTabWidget* PageControl1;
    QTabWidget* PageControl2;
    QCheckBox* chkAuto;
    // News.
    QComboBox* cboNewsG;
    QComboBox* cboHeadLine;
    QPushButton* bGetHead;
    appdata::StringList& slHeadLine;
    // Free report.
    QLineEdit* eEbKWD_MZ;
    QPushButton* bEbKWD_MZ;
    QComboBox* cboEb_MZ;
    TCBEditEx* eSyokaiID_MZ;
    QCheckBox* chkEbTanURL_MZ;
    appdata::StringList& slEb_MZ;
    // The user's shortening server (the hidden page).
    QLineEdit* eSvNM;
    QLineEdit* ePhpURL;
    QLineEdit* ePhpPass;
};

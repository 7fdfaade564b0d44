#pragma once

#include "appdata/text_lines.h"
#include "blogs/blog_buttons_view.h"
#include "schedule/schedule_view.h"
#include "search/search_view.h"
#include "sources/sources_view.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TBrowserRoutines;

namespace appdata {
struct ServiceSettings;
}

// What a run uses of the main window: the controls it reads, locks and writes, the lists it posts
// from and logs into, and the views of the searches, sources, blog buttons and schedule it drives.
struct RunView {
    QWidget& window;
    TBrowserRoutines& browser;
    const appdata::ServiceSettings& Services;
    SearchView search;
    SourcesView sources;
    BlogButtonsView blogs;
    ScheduleView schedule;

    QLabel* LSyoriMsgTopLeft;
    QPushButton* bEnd;
    QTabWidget* PageControl2;
    // Free spaces.
    QPlainTextEdit* memFree1;
    QCheckBox* chkFreeRdm1;
    QPlainTextEdit* memFree2;
    QCheckBox* chkFreeRdm2;
    // Blog accounts and run controls.
    QCheckBox* chkHTMLMode;
    QTreeWidget* LvSiteItiran;
    QPushButton* bBAdd;
    QPushButton* bBEdit;
    QPushButton* bWatch;
    QPushButton* bLogin;
    QPushButton* bBDel;
    QComboBox* cboSelectTID;
    QComboBox* eCateWord;
    QCheckBox* chkAuto;
    QPushButton* bCchedule;
    QPushButton* b1;
    QPushButton* b2;
    QLabel* lblIng;
    QLabel* lblTweetKbn;
    QLabel* lblTweetTtl;
    QLabel* lblAutoLog;
    QTreeWidget* LvTIDItiran;

    // What a run posted: the last entry's address and the posted logs.
    std::string& strLastPostURL;
    appdata::StringList& slPostedNews;
    appdata::StringList& slPostedEb_MZ;
    appdata::StringList& slPostedLog;
};

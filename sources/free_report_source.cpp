/*
 * Handles the free-report search button and connects the news and free-report buttons. A click
 * passes the activity gate, then the referrer and keyword checks, then the optional
 * shortening-settings check, and runs the fetch with the button disabled and the search activity
 * held. The fetch itself only empties the result list and combo box, and the entry step always
 * answers false.
 */
#include "sources/free_report_source.h"

#include "platform/codepage932.h"
#include "sources/free_report_checks.h"
#include "sources/news_source.h"
#include "sources/shorten_main.h"
#include "sources/sources_view.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Tab index of the free-report page in PageControl2, shown when an input fault is reported.
constexpr int kFreeReportPage = 5;

// The referrer ID and keyword checks; false after telling the user and focusing the field.
bool CheckFreeReportInputs(const SourcesView& view) {
    // The fields are converted to Shift-JIS so that TrimZ sees the same bytes the rest of the
    // search uses.
    const FreeReportFault fault = FirstFreeReportFault(platform::QStringToSjis(view.eSyokaiID_MZ->text()),
                                                       platform::QStringToSjis(view.eEbKWD_MZ->text()));
    if (fault == FreeReportFault::None)
        return true;
    widgets::msgbox::Tell(view.window, FreeReportFaultMessage(fault));
    view.PageControl2->setCurrentIndex(kFreeReportPage);
    (fault == FreeReportFault::ReferrerId ? view.eSyokaiID_MZ : view.eEbKWD_MZ)->setFocus();
    return false;
}

} // namespace

void bEbKWD_MZClick(const SourcesView& view) {
    // The activity gate is checked first, so no input message appears while another search or
    // request is under way.
    if (!view.activity.SearchMayStart(view.IdHTTP1) || !CheckFreeReportInputs(view))
        return;
    // The hold lives until the handler returns, over the shortening check and the fetch.
    const WindowActivity::Hold searching(view.activity, WindowActivity::Kind::Search);
    // The automatic mode goes on after a fault here: it keeps its pages.
    if (view.chkEbTanURL_MZ->isChecked() &&
        !CheckShortenSettings(view, !view.activity.Runs(WindowActivity::Kind::Run)))
        return;
    // The button is disabled only around the fetch, so an early return after a failed check leaves
    // it enabled.
    view.bEbKWD_MZ->setEnabled(false);
    GetEb_MZ(view);
    view.bEbKWD_MZ->setEnabled(true);
}

void GetEb_MZ(const SourcesView& view) {
    view.slEb_MZ.clear();
    view.cboEb_MZ->clear();
}

bool Repoot_proc(const SourcesView&) {
    return false;
}

void ConnectNewsAndFreeReport(const SourcesView& view) {
    // Each lambda keeps its own copy of the view. With the window as context, the connection is
    // dropped when the window is destroyed.
    QObject::connect(view.bGetHead, &QPushButton::clicked, &view.window, [view] { bGetHeadClick(view); });
    QObject::connect(view.bEbKWD_MZ, &QPushButton::clicked, &view.window, [view] { bEbKWD_MZClick(view); });
}

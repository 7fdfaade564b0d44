#include "run/run_start.h"

#include "accounts/account_list_view.h"
#include "browsing/browser_routines.h"
#include "platform/codepage932.h"
#include "run/run_auto_proc.h"
#include "run/run_entry_step.h"
#include "run/run_lock.h"
#include "run/run_sources.h"
#include "run/run_start_checks.h"
#include "run/run_view.h"
#include "schedule/schedule_main_glue.h"
#include "schedule/schedule_window.h"
#include "sources/shorten_main.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <exception>

namespace run {

namespace {

StartInputs InputsOf(const RunView& main) {
    StartInputs in;
    in.htmlMode = main.chkHTMLMode->isChecked();
    in.autoMode = main.chkAuto->isChecked();
    in.sourcePage = main.PageControl2->currentIndex();
    in.headlineIndex = main.sources.cboHeadLine->currentIndex();
    if (const std::optional<VideoSource> source = VideoSourceOfPage(main, in.sourcePage)) {
        in.hitCount = source->combo->count();
        in.hitIndex = source->combo->currentIndex();
    }
    in.syokaiId = platform::QStringToSjis(main.sources.eSyokaiID_MZ->text());
    in.reportCount = main.sources.cboEb_MZ->count();
    in.reportIndex = main.sources.cboEb_MZ->currentIndex();
    in.blogCount = main.LvSiteItiran->topLevelItemCount();
    in.blogSelected = SelectedRow(main.LvSiteItiran) != nullptr;
    in.accountCount = main.cboSelectTID->count();
    in.accountIndex = main.cboSelectTID->currentIndex();
    return in;
}

void ShowSourcePage(const RunView& main, int page, QWidget* focus) {
    main.PageControl2->setCurrentIndex(page);
    focus->setFocus();
}

// Where the user must act after a failed check.
void PointAt(const RunView& main, StartFault fault) {
    const int page = main.PageControl2->currentIndex();
    const std::optional<VideoSource> source = VideoSourceOfPage(main, page);
    switch (fault) {
    case StartFault::None:
    case StartFault::HtmlModeWithAuto:
        return;
    case StartFault::NoHeadlineSelected:
        return ShowSourcePage(main, kNewsPage, main.sources.cboHeadLine);
    case StartFault::NoHits:
        return ShowSourcePage(main, page, source->keyword);
    case StartFault::NoHitSelected:
        return ShowSourcePage(main, page, source->combo);
    case StartFault::NoReferrerId:
        return ShowSourcePage(main, kReportPage, main.sources.eSyokaiID_MZ);
    case StartFault::NoReports:
        return ShowSourcePage(main, kReportPage, main.sources.eEbKWD_MZ);
    case StartFault::NoReportSelected:
        return ShowSourcePage(main, kReportPage, main.sources.cboEb_MZ);
    case StartFault::NoBlog:
    case StartFault::NoBlogSelected:
        return main.LvSiteItiran->setFocus();
    case StartFault::NoAccount:
    case StartFault::NoAccountSelected:
        return main.cboSelectTID->setFocus();
    }
}

// True when the run's one entry went out but its tweet did not.
bool RunOnce(const RunView& main, TfrmSub5* schedule) {
    // Nothing else may create the browser anew or move it while the run lasts.
    const TBrowserOwnership browser = main.browser.Own();
    MainRunLock lock(main);
    main.LSyoriMsgTopLeft->setText(QStringLiteral("実行中"));
    for (QLabel* label : {main.lblTweetKbn, main.lblTweetTtl, main.lblIng})
        label->clear();
    if (main.chkAuto->isChecked() && schedule) {
        ScheduleRunLock scheduleLock(*schedule);
        auto_proc(main, *schedule);
        return false;
    }
    return main_proc(main).tweetFailed;
}

QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

bool PassStartChecks(const RunView& main) {
    const StartFault fault = FirstStartFault(InputsOf(main));
    if (fault != StartFault::None) {
        widgets::msgbox::Tell(main.window, StartFaultMessage(fault));
        PointAt(main, fault);
        return false;
    }
    return !main.sources.chkEbTanURL_MZ->isChecked() || CheckShortenSettings(main.sources);
}

void b1Click(const RunView& main, TfrmSub5* schedule) {
    // A login drives the browser: the click arrived while it pumps events.
    if (main.browser.IsOwned())
        return;
    if (!PassStartChecks(main))
        return;
    bool& flgStop = main.browser.flgStop;
    flgStop = false;
    bool tweetFailed = false;
    try {
        tweetFailed = RunOnce(main, schedule);
    } catch (const std::exception& error) {
        widgets::msgbox::Show(&main.window,
                              {widgets::msgbox::Kind::Error, main.window.windowTitle(), ErrorText(error)});
        return;
    }
    // A failed tweet has been shown in place of "終了しました.".
    if (!main.chkHTMLMode->isChecked() && !main.chkAuto->isChecked() && (flgStop || !tweetFailed))
        widgets::msgbox::Tell(main.window,
                              flgStop ? QStringLiteral("中断しました.") : QStringLiteral("終了しました."));
    flgStop = false;
}

void b2Click(const RunView& main) {
    main.browser.flgStop = true;
}

void ConnectRunHandlers(const RunView& main) {
    QObject::connect(main.b1, &QPushButton::clicked, &main.window, [main] { b1Click(main, frmSub5); });
    QObject::connect(main.b2, &QPushButton::clicked, &main.window, [main] { b2Click(main); });
    QObject::connect(main.bCchedule, &QPushButton::clicked, &main.window, [main] {
        if (frmSub5)
            bCcheduleClick(main.schedule, *frmSub5);
    });
    QObject::connect(main.cboSelectTID, &QComboBox::activated, &main.window, [main] {
        if (frmSub5)
            cboSelectTIDChange(main.schedule, *frmSub5);
    });
}

} // namespace run

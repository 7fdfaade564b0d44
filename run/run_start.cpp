#include "run/run_start.h"

#include "accounts/account_list_view.h"
#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"
#include "widgets/message_box.h"
#include "platform/codepage932.h"
#include "run/run_auto_proc.h"
#include "run/run_entry_step.h"
#include "run/run_lock.h"
#include "run/run_sources.h"
#include "run/run_start_checks.h"
#include "schedule/schedule_main_glue.h"
#include "sources/shorten_main.h"
#include "schedule/schedule_window.h"
#include "textutil/controls/cbeditex.h"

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

StartInputs InputsOf(TfrmMain& main) {
    StartInputs in;
    in.htmlMode = main.chkHTMLMode->isChecked();
    in.autoMode = main.chkAuto->isChecked();
    in.sourcePage = main.PageControl2->currentIndex();
    in.headlineIndex = main.cboHeadLine->currentIndex();
    if (const std::optional<VideoSource> source = VideoSourceOfPage(main, in.sourcePage)) {
        in.hitCount = source->combo->count();
        in.hitIndex = source->combo->currentIndex();
    }
    in.syokaiId = platform::QStringToSjis(main.eSyokaiID_MZ->text());
    in.reportCount = main.cboEb_MZ->count();
    in.reportIndex = main.cboEb_MZ->currentIndex();
    in.blogCount = main.LvSiteItiran->topLevelItemCount();
    in.blogSelected = SelectedRow(main.LvSiteItiran) != nullptr;
    in.accountCount = main.cboSelectTID->count();
    in.accountIndex = main.cboSelectTID->currentIndex();
    return in;
}

void ShowSourcePage(TfrmMain& main, int page, QWidget* focus) {
    main.PageControl2->setCurrentIndex(page);
    focus->setFocus();
}

// Where the user must act after a failed check.
void PointAt(TfrmMain& main, StartFault fault) {
    const int page = main.PageControl2->currentIndex();
    const std::optional<VideoSource> source = VideoSourceOfPage(main, page);
    switch (fault) {
    case StartFault::None:
    case StartFault::HtmlModeWithAuto:
        return;
    case StartFault::NoHeadlineSelected:
        return ShowSourcePage(main, kNewsPage, main.cboHeadLine);
    case StartFault::NoHits:
        return ShowSourcePage(main, page, source->keyword);
    case StartFault::NoHitSelected:
        return ShowSourcePage(main, page, source->combo);
    case StartFault::NoReferrerId:
        return ShowSourcePage(main, kReportPage, main.eSyokaiID_MZ);
    case StartFault::NoReports:
        return ShowSourcePage(main, kReportPage, main.eEbKWD_MZ);
    case StartFault::NoReportSelected:
        return ShowSourcePage(main, kReportPage, main.cboEb_MZ);
    case StartFault::NoBlog:
    case StartFault::NoBlogSelected:
        return main.LvSiteItiran->setFocus();
    case StartFault::NoAccount:
    case StartFault::NoAccountSelected:
        return main.cboSelectTID->setFocus();
    }
}

// True when the run's one entry went out but its tweet did not.
bool RunOnce(TfrmMain& main, TfrmSub5* schedule) {
    // Nothing else may create the browser anew or move it while the run lasts.
    const TBrowserOwnership browser = main.Browser().Own();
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

bool PassStartChecks(TfrmMain& main) {
    const StartFault fault = FirstStartFault(InputsOf(main));
    if (fault != StartFault::None) {
        mainwindow::msgbox::Tell(main, StartFaultMessage(fault));
        PointAt(main, fault);
        return false;
    }
    return !main.chkEbTanURL_MZ->isChecked() || CheckShortenSettings(main);
}

void b1Click(TfrmMain& main, TfrmSub5* schedule) {
    // A login drives the browser: the click arrived while it pumps events.
    if (main.Browser().IsOwned())
        return;
    if (!PassStartChecks(main))
        return;
    bool& flgStop = main.Browser().flgStop;
    flgStop = false;
    bool tweetFailed = false;
    try {
        tweetFailed = RunOnce(main, schedule);
    } catch (const std::exception& error) {
        mainwindow::msgbox::Show(&main,
                                 {mainwindow::msgbox::Kind::Error, main.windowTitle(), ErrorText(error)});
        return;
    }
    // A failed tweet has been shown in place of "終了しました.".
    if (!main.chkHTMLMode->isChecked() && !main.chkAuto->isChecked() && (flgStop || !tweetFailed))
        mainwindow::msgbox::Tell(main,
                                 flgStop ? QStringLiteral("中断しました.") : QStringLiteral("終了しました."));
    flgStop = false;
}

void b2Click(TfrmMain& main) {
    main.Browser().flgStop = true;
}

void ConnectRunHandlers(TfrmMain& main) {
    QObject::connect(main.b1, &QPushButton::clicked, &main, [&main] { b1Click(main, frmSub5); });
    QObject::connect(main.b2, &QPushButton::clicked, &main, [&main] { b2Click(main); });
    QObject::connect(main.bCchedule, &QPushButton::clicked, &main, [&main] {
        if (frmSub5)
            bCcheduleClick(main, *frmSub5);
    });
    QObject::connect(main.cboSelectTID, &QComboBox::activated, &main, [&main] {
        if (frmSub5)
            cboSelectTIDChange(main, *frmSub5);
    });
}

} // namespace run

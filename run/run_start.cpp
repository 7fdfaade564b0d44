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
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <exception>
#include <optional>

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

// What a run holds from its first wait on a server to its end: the browser (nothing else may create it
// anew or move it), the window's run activity (no search or second run starts inside its waits) and the
// lock of its controls.
class RunHold {
  public:
    explicit RunHold(const RunView& main)
        : browser_(main.browser.Own()), running_(main.search.activity, WindowActivity::Kind::Run),
          lock_(main) {}

  private:
    const TBrowserOwnership browser_;
    const WindowActivity::Hold running_;
    const MainRunLock lock_;
};

// True when the run's one entry went out but its tweet did not.
bool RunOnce(const RunView& main, TfrmSub5* schedule) {
    const RunStatusLabels labels(main);
    if (main.chkAuto->isChecked() && schedule) {
        ScheduleRunLock scheduleLock(*schedule);
        auto_proc(main, *schedule);
        return false;
    }
    return main_proc(main, main.PageControl2->currentIndex()).tweetFailed;
}

// The run once the checks that need no server passed: the hold is taken before the shortening
// script's check, which waits on its server. Nothing when that check failed or was stopped.
std::optional<bool> CheckAndRun(const RunView& main, TfrmSub5* schedule) {
    const RunHold hold(main);
    bool& flgStop = main.browser.flgStop;
    // A stop left over from a run that ended by an error would give the check up at once.
    flgStop = false;
    if (main.sources.chkEbTanURL_MZ->isChecked() && !CheckShortenSettings(main.sources))
        return std::nullopt;
    flgStop = false;
    return RunOnce(main, schedule);
}

QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

bool PassStartChecks(const RunView& main) {
    const StartFault fault = FirstStartFault(InputsOf(main));
    if (fault == StartFault::None)
        return true;
    widgets::msgbox::Tell(main.window, StartFaultMessage(fault));
    PointAt(main, fault);
    return false;
}

void b1Click(const RunView& main, TfrmSub5* schedule) {
    // A login, a search or a run is under way: the click arrived while it pumps events.
    if (main.browser.IsOwned() || !main.search.activity.Idle())
        return;
    if (!PassStartChecks(main))
        return;
    bool& flgStop = main.browser.flgStop;
    std::optional<bool> tweetFailed;
    try {
        tweetFailed = CheckAndRun(main, schedule);
    } catch (const std::exception& error) {
        widgets::msgbox::Show(&main.window,
                              {widgets::msgbox::Kind::Error, main.window.windowTitle(), ErrorText(error)});
        return;
    }
    // A failed tweet has been shown in place of "終了しました."; a failed or stopped check tells nothing
    // more.
    if (tweetFailed && !main.chkHTMLMode->isChecked() && !main.chkAuto->isChecked() &&
        (flgStop || !*tweetFailed))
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

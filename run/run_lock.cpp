/*
 * Three scoped guards for a run. Each constructor applies its state and each destructor undoes it,
 * so a run that returns or throws still gets the window back. MainRunLock swaps the start and stop
 * buttons and locks the run's inputs. RunStatusLabels shows "実行中". ScheduleRunLock marks the
 * schedule window as running automatically and locks its editing controls.
 */
#include "run/run_lock.h"

#include "run/run_view.h"
#include "schedule/schedule_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace run {

MainRunLock::MainRunLock(const RunView& main) : main_(main) {
    Apply(true);
}

MainRunLock::~MainRunLock() {
    Apply(false);
}

void MainRunLock::Apply(bool running) {
    main_.b1->setEnabled(!running);
    // b2 stays enabled while running so a stop can be requested.
    main_.b2->setEnabled(running);
    QWidget* const locked[] = {main_.bEnd,         main_.chkHTMLMode, main_.LvSiteItiran, main_.bBAdd,
                               main_.bBEdit,       main_.bWatch,      main_.bLogin,       main_.bBDel,
                               main_.cboSelectTID, main_.eCateWord,   main_.chkAuto,      main_.chkFreeRdm1,
                               main_.chkFreeRdm2};
    for (QWidget* widget : locked)
        widget->setEnabled(!running);
}

RunStatusLabels::RunStatusLabels(const RunView& main) : main_(main) {
    Clear();
    main_.LSyoriMsgTopLeft->setText(QStringLiteral("実行中"));
}

RunStatusLabels::~RunStatusLabels() {
    Clear();
}

void RunStatusLabels::Clear() {
    for (QLabel* label : {main_.LSyoriMsgTopLeft, main_.lblTweetKbn, main_.lblTweetTtl, main_.lblIng})
        label->clear();
}

ScheduleRunLock::ScheduleRunLock(TfrmSub5& schedule) : schedule_(schedule) {
    schedule_.flgAutoRun = true;
    schedule_.SetEditingControlsEnabled(false);
}

ScheduleRunLock::~ScheduleRunLock() {
    // The release undoes the constructor's steps in the reverse order.
    schedule_.SetEditingControlsEnabled(true);
    schedule_.flgAutoRun = false;
}

} // namespace run

/*
 * Links the main window's account box to the schedule window. Before the schedule window is
 * prepared, a selected account is required; its Shift-JIS name is stored and shown in the title.
 * Editing is locked during an automatic run; otherwise editing is unlocked, the first page and
 * radio button are selected, and the account's list is loaded.
 */
#include "schedule/schedule_main_glue.h"

#include "platform/codepage932.h"
#include "schedule/schedule_view.h"
#include "schedule/schedule_window.h"
#include "widgets/message_box.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Returns true when refused: either no accounts exist or none is selected (index -1). The message
// tells the two cases apart, and the user is taken to the first page with focus on the account
// box.
bool RefuseWithoutAccount(const ScheduleView& view) {
    const int count = view.cboSelectTID->count();
    if (count > 0 && view.cboSelectTID->currentIndex() >= 0)
        return false;
    const QString text = count == 0 ? QStringLiteral("ツイッターアカウントが登録されていません.")
                                    : QStringLiteral("ツイッターアカウントが選択されていません.");
    widgets::msgbox::Tell(view.window, text);
    view.PageControl1->setCurrentIndex(0);
    view.cboSelectTID->setFocus();
    return true;
}

} // namespace

bool Cchedule_Set(const ScheduleView& view, TfrmSub5& schedule) {
    if (RefuseWithoutAccount(view))
        return false;
    schedule.strTID = platform::QStringToSjis(view.cboSelectTID->currentText());
    // During an automatic run, the list is not reloaded and the editing controls stay disabled.
    if (schedule.flgAutoRun) {
        schedule.SetEditingControlsEnabled(false);
    } else {
        schedule.SetEditingControlsEnabled(true);
        schedule.PageControl1->setCurrentIndex(0);
        schedule.rdo1->setFocus();
        schedule.rdo1->setChecked(true);
        schedule.LoadList(schedule.strTID);
    }
    schedule.setWindowTitle(QStringLiteral("タイムスケジューラ ") + platform::SjisToQString(schedule.strTID));
    return true;
}

void bCcheduleClick(const ScheduleView& view, TfrmSub5& schedule) {
    Cchedule_Set(view, schedule);
    schedule.PageControl1->setCurrentIndex(0);
    schedule.show();
    schedule.raise();
    schedule.activateWindow();
}

void cboSelectTIDChange(const ScheduleView& view, TfrmSub5& schedule) {
    // A hidden window is left alone and gets prepared when bCchedule shows it.
    if (schedule.isVisible())
        Cchedule_Set(view, schedule);
}

#include "schedule/schedule_main_glue.h"

#include "mainwindow/main_form.h"
#include "widgets/message_box.h"
#include "platform/codepage932.h"
#include "schedule/schedule_window.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

bool RefuseWithoutAccount(TfrmMain& main) {
    const int count = main.cboSelectTID->count();
    if (count > 0 && main.cboSelectTID->currentIndex() >= 0)
        return false;
    const QString text = count == 0 ? QStringLiteral("ツイッターアカウントが登録されていません.")
                                    : QStringLiteral("ツイッターアカウントが選択されていません.");
    mainwindow::msgbox::Tell(main, text);
    main.PageControl1->setCurrentIndex(0);
    main.cboSelectTID->setFocus();
    return true;
}

} // namespace

bool Cchedule_Set(TfrmMain& main, TfrmSub5& schedule) {
    if (RefuseWithoutAccount(main))
        return false;
    schedule.strTID = platform::QStringToSjis(main.cboSelectTID->currentText());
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

void bCcheduleClick(TfrmMain& main, TfrmSub5& schedule) {
    Cchedule_Set(main, schedule);
    schedule.PageControl1->setCurrentIndex(0);
    schedule.show();
    schedule.raise();
    schedule.activateWindow();
}

void cboSelectTIDChange(TfrmMain& main, TfrmSub5& schedule) {
    if (schedule.isVisible())
        Cchedule_Set(main, schedule);
}

/*
 * Defines the schedule dialog; its constructor sets only its object name and title.
 */
#include "services/sub5_form.h"

TfrmSub5* frmSub5 = nullptr;

TfrmSub5::TfrmSub5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub5"));
    setWindowTitle(QStringLiteral("タイムスケジューラ"));
}

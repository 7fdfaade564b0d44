/*
 * Holds frmSub4, null until set, and a constructor that only names and titles the dialog.
 */
#include "mainwindow/sub4_form.h"

TfrmSub4* frmSub4 = nullptr;

TfrmSub4::TfrmSub4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub4"));
    setWindowTitle(QStringLiteral("フリースペース一覧"));
}

/*
 * Holds frmSub2, null until set, and a constructor that only names the dialog.
 */
#include "mainwindow/sub2_form.h"

TfrmSub2* frmSub2 = nullptr;

TfrmSub2::TfrmSub2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub2"));
}

/*
 * Holds frmSub13, null until set, and a constructor that only names and titles the dialog.
 */
#include "mainwindow/sub13_form.h"

TfrmSub13* frmSub13 = nullptr;

TfrmSub13::TfrmSub13(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub13"));
    setWindowTitle(QStringLiteral("画像URL挿入"));
}

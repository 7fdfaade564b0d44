/*
 * Holds the global frmSub12, null until set, and a constructor that only names the dialog.
 */
#include "mainwindow/sub12_form.h"

TfrmSub12* frmSub12 = nullptr;

TfrmSub12::TfrmSub12(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub12"));
}

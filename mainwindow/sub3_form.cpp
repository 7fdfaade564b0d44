/*
 * Holds frmSub3, null until set, and a constructor that only names and titles the dialog.
 */
#include "mainwindow/sub3_form.h"

TfrmSub3* frmSub3 = nullptr;

TfrmSub3::TfrmSub3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub3"));
    setWindowTitle(QStringLiteral("ブログ登録/編集"));
}

#include "mainwindow/sub1_form.h"

TfrmSUB1* frmSUB1 = nullptr;

TfrmSUB1::TfrmSUB1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSUB1"));
    setWindowTitle(QStringLiteral("アカウント"));
}

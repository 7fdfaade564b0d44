#include "mainwindow/link_input_form.h"

TfrmLinkInput* frmLinkInput = nullptr;

TfrmLinkInput::TfrmLinkInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLinkInput"));
    setWindowTitle(QStringLiteral("リンク入力"));
}

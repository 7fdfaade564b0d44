/*
 * A fixed-size notice window with a read-only message and an OK button that closes it.
 * frmUpdateDLg stays null until it is set.
 */
#include "mainwindow/update_notice_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUpdateDLg* frmUpdateDLg = nullptr;

// The flags give a title bar without the default buttons and a fixed frame on Windows. Both
// widgets are parented to the dialog, so Qt deletes them with it.
TfrmUpdateDLg::TfrmUpdateDLg(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      memMsg(new QPlainTextEdit(this)), bOK(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("frmUpdateDLg"));
    setWindowTitle(QStringLiteral("バージョンアップされました。"));
    setFixedSize(497, 323);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setPlainText(QStringLiteral("FC2ブログ仕様変更の為、修正しました。"));
    bOK->setObjectName(QStringLiteral("bOK"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memMsg);
    layout->addWidget(bOK, 0, Qt::AlignHCenter);
    connect(bOK, &QPushButton::clicked, this, &TfrmUpdateDLg::bOKClick);
}

void TfrmUpdateDLg::bOKClick() {
    // close goes through QDialog's close handling, so exec returns Rejected rather than Accepted.
    close();
}

#include "mainwindow/link_input_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLinkInput* frmLinkInput = nullptr;

TfrmLinkInput::TfrmLinkInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLinkInput"));
    setWindowTitle(QStringLiteral("リンク入力"));

    eURL = new QLineEdit(QStringLiteral("http://"), this);
    eURL->setObjectName(QStringLiteral("eURL"));
    chkBetuWin = new QCheckBox(QStringLiteral("別ウインドウで開く"), this);
    chkBetuWin->setObjectName(QStringLiteral("chkBetuWin"));
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("リンク先入力"), this));
    layout->addWidget(eURL);
    layout->addWidget(chkBetuWin);
    layout->addLayout(buttons);
    // A width of 420 leaves room for an address, and the height follows the layout's hint.
    resize(420, sizeHint().height());

    connect(bOK, &QPushButton::clicked, this, &TfrmLinkInput::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmLinkInput::bCancelClick);
}

// flgCancel is cleared before accept(), so the caller sees the OK once exec returns.
void TfrmLinkInput::bOKClick() {
    flgCancel = false;
    accept();
}

void TfrmLinkInput::bCancelClick() {
    reject();
}

// Overridden so that every rejection, not only the Cancel button, marks the dialog cancelled.
void TfrmLinkInput::reject() {
    flgCancel = true;
    QDialog::reject();
}

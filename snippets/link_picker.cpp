#include "snippets/link_picker.h"

#include "widgets/ok_cancel_row.h"
#include <QCheckBox>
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
    const widgets::OkCancelRow okCancel = widgets::MakeOkCancelRow(this);
    bOK = okCancel.ok;
    bCancel = okCancel.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("リンク先入力"), this));
    layout->addWidget(eURL);
    layout->addWidget(chkBetuWin);
    layout->addLayout(okCancel.row);
    resize(420, sizeHint().height());

    connect(bOK, &QPushButton::clicked, this, &TfrmLinkInput::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmLinkInput::bCancelClick);
}

void TfrmLinkInput::bOKClick() {
    flgCancel = false;
    accept();
}

void TfrmLinkInput::bCancelClick() {
    reject();
}

void TfrmLinkInput::reject() {
    // Set before the base reject runs, so the flag is already in place when the modal loop hands
    // control back to the caller.
    flgCancel = true;
    QDialog::reject();
}

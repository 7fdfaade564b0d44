/*
 * Builds the font-size dialog: a combo of seven size captions from smallest to largest, preset to
 * the standard one, with OK and Cancel buttons. OK sets flgOK and then accepts. Cancel only
 * rejects and leaves flgOK as it was.
 */
#include "mainwindow/font_size_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Stays null until something assigns the shared instance.
TfrmFontSize* frmFontSize = nullptr;

namespace {
// The fourth of the seven captions, the standard size.
constexpr int kStandardSize = 3;
}

TfrmFontSize::TfrmFontSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFontSize"));
    setWindowTitle(QStringLiteral("文字サイズ"));

    cboFontSize = new QComboBox(this);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->addItems({QStringLiteral("極小"), QStringLiteral("小さい"), QStringLiteral("やや小"),
                           QStringLiteral("標準"), QStringLiteral("やや大"), QStringLiteral("大きい"),
                           QStringLiteral("極大")});
    cboFontSize->setCurrentIndex(kStandardSize);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    // The layout is parented to the dialog, which then owns the button row added below.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("文字サイズ"), this));
    layout->addWidget(cboFontSize);
    layout->addLayout(buttons);

    connect(bOK, &QPushButton::clicked, this, &TfrmFontSize::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmFontSize::bCancelClick);
}

// flgOK is set before accept(), so a caller that reads it once exec returns sees the OK.
void TfrmFontSize::bOKClick() {
    flgOK = true;
    accept();
}

// flgOK is not cleared here, so an earlier OK still shows unless the caller resets the flag.
void TfrmFontSize::bCancelClick() {
    reject();
}

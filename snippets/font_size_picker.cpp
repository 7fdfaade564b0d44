/*
 * Builds a modal picker that offers seven size steps from smallest to largest and opens on the
 * middle one. OK sets flgOK and accepts. Cancel only rejects, so flgOK keeps whatever value the
 * caller left in it. After the dialog closes, the caller reads cboFontSize's current index.
 */
#include "snippets/font_size_picker.h"

#include "widgets/ok_cancel_row.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFontSize* frmFontSize = nullptr;

namespace {
// Index of 標準, the fourth of the seven entries, so a new picker starts on the middle size.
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
    const widgets::OkCancelRow okCancel = widgets::MakeOkCancelRow(this);
    bOK = okCancel.ok;
    bCancel = okCancel.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("文字サイズ"), this));
    layout->addWidget(cboFontSize);
    layout->addLayout(okCancel.row);

    connect(bOK, &QPushButton::clicked, this, &TfrmFontSize::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmFontSize::bCancelClick);
}

void TfrmFontSize::bOKClick() {
    flgOK = true;
    accept();
}

void TfrmFontSize::bCancelClick() {
    reject();
}

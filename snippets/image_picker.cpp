#include "snippets/image_picker.h"

#include "snippets/snippet_inputs.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/message_box.h"
#include "widgets/ok_cancel_row.h"
#include "widgets/up_down_buttons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmSub13* frmSub13 = nullptr;

namespace {

// A digits-only size box starting at 100, with arrow buttons for 1 to 999.
TCBEditEx* SizeBox(QWidget* parent, const char* name, TUpDownButtons*& arrows, const char* arrowsName) {
    // The arrow pair is made together with the box for the range 1 to 999, and it is returned
    // through the reference so the caller can place it beside the box.
    auto* box = new TCBEditEx(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setNumOnly(true);
    box->setText(QStringLiteral("100"));
    arrows = new TUpDownButtons(box, 1, 999, parent);
    arrows->setObjectName(QString::fromLatin1(arrowsName));
    return box;
}

QHBoxLayout* WithArrows(QWidget* box, QWidget* arrows) {
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(arrows);
    return row;
}

} // namespace

TfrmSub13::TfrmSub13(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub13"));
    setWindowTitle(QStringLiteral("画像URL挿入"));

    ePicURL = new QLineEdit(QStringLiteral("http://"), this);
    ePicURL->setObjectName(QStringLiteral("ePicURL"));
    eALT = new QLineEdit(this);
    eALT->setObjectName(QStringLiteral("eALT"));

    GroupBox1 = new QGroupBox(QStringLiteral("画像サイズ指定"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    rdo1 = new QRadioButton(QStringLiteral("そのままのサイズ"), GroupBox1);
    rdo1->setObjectName(QStringLiteral("rdo1"));
    // Natural size is the default, so Image() reports sized as false until rdo2 is picked. Width
    // and height are copied in either case.
    rdo1->setChecked(true);
    rdo2 = new QRadioButton(QStringLiteral("サイズ指定する"), GroupBox1);
    rdo2->setObjectName(QStringLiteral("rdo2"));
    eWidth = SizeBox(GroupBox1, "eWidth", udWidth, "udWidth");
    eHeight = SizeBox(GroupBox1, "eHeight", udHeight, "udHeight");
    // The form layout is installed on the group box, so the radio buttons and size rows appear
    // inside its frame.
    auto* sizes = new QFormLayout(GroupBox1);
    sizes->addRow(rdo1);
    sizes->addRow(rdo2);
    sizes->addRow(QStringLiteral("横幅"), WithArrows(eWidth, udWidth));
    sizes->addRow(QStringLiteral("縦幅"), WithArrows(eHeight, udHeight));

    cboPicMode1 = new QComboBox(this);
    cboPicMode1->setObjectName(QStringLiteral("cboPicMode1"));
    cboPicMode1->addItems({QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")});

    const widgets::OkCancelRow okCancel = widgets::MakeOkCancelRow(this);
    bOK = okCancel.ok;
    bCancel = okCancel.cancel;

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("画像URL"), ePicURL);
    fields->addRow(QStringLiteral("画像文字指定"), eALT);
    fields->addRow(GroupBox1);
    fields->addRow(QStringLiteral("画像位置指定"), cboPicMode1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(okCancel.row);
    // Starts 460 pixels wide, with the height the layout asks for.
    resize(460, sizeHint().height());

    connect(bOK, &QPushButton::clicked, this, &TfrmSub13::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSub13::bCancelClick);
}

void TfrmSub13::bOKClick() {
    // Fails for an address shorter than 10 Shift-JIS bytes after trimming, or for one without
    // "http". Focus then returns to the address box.
    if (!snippets::IsImageAddressAccepted(ePicURL->text())) {
        widgets::msgbox::Tell(*this, QStringLiteral("画像URLを入力を入力して下さい."));
        ePicURL->setFocus(Qt::OtherFocusReason);
        return;
    }
    flgOK = true;
    accept();
}

void TfrmSub13::bCancelClick() {
    reject();
}

snippets::ImageSpec TfrmSub13::Image() const {
    snippets::ImageSpec image;
    image.address = snippets::TrimBlanksAndControls(ePicURL->text());
    image.sized = rdo2->isChecked();
    image.width = eWidth->text();
    image.height = eHeight->text();
    image.alt = eALT->text();
    // A combo box with no current item reports -1; clamping turns that into 0, the index of the
    // first entry, instead of an out-of-range enum value.
    image.position = static_cast<snippets::ImagePosition>(std::max(0, cboPicMode1->currentIndex()));
    return image;
}

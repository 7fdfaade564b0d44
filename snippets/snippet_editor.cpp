/*
 * Implements the snippet editor: a name box, a memo for the snippet data, a row of tag buttons and
 * a preview button. Tag buttons act on whichever snippet memo has the focus: they wrap its
 * selection in tags or, for images, insert at the caret. The size, link and image buttons first
 * run shared picker dialogs, which must already exist. OK checks both fields, StoreRow writes the
 * row into the list dialog's table according to intMode, the list is saved, unencodable characters
 * are reported, and the dialog closes.
 */
#include "snippets/snippet_editor.h"

#include "appdata/file_failures.h"
#include "platform/codepage932.h"
#include "platform/process_start.h"
#include "snippets/font_size_picker.h"
#include "snippets/image_picker.h"
#include "snippets/link_picker.h"
#include "snippets/snippet_inputs.h"
#include "snippets/snippet_list_dialog.h"
#include "snippets/snippet_list_view.h"
#include "snippets/snippet_memo_edit.h"
#include "snippets/snippet_preview.h"
#include "snippets/snippet_row.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/message_box.h"
#include "widgets/no_word_break.h"
#include "widgets/ok_cancel_row.h"
#include "widgets/show_modal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSub12* frmSub12 = nullptr;

using namespace snippets;

TfrmSub12::TfrmSub12(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub12"));

    eTitle = new TCBEditEx(this);
    eTitle->setObjectName(QStringLiteral("eTitle"));
    memFree = new QPlainTextEdit(this);
    memFree->setObjectName(QStringLiteral("memFree"));
    memFree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    bPrev = new QPushButton(QStringLiteral("プレビュー"), this);
    bPrev->setObjectName(QStringLiteral("bPrev"));
    const widgets::OkCancelRow okCancel = widgets::MakeOkCancelRow(this);
    bOK = okCancel.ok;
    bCancel = okCancel.cancel;

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("識別名称"), eTitle);
    // The preview button goes first and a stretch second, which pushes OK and Cancel to the right
    // end of the row.
    okCancel.row->insertWidget(0, bPrev);
    okCancel.row->insertStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("フリースペース用データ"), this));
    layout->addWidget(BuildTagBar());
    layout->addWidget(memFree, 1);
    layout->addLayout(okCancel.row);
    resize(640, 480);

    connect(bOK, &QPushButton::clicked, this, &TfrmSub12::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSub12::bCancelClick);
    connect(bPrev, &QPushButton::clicked, this, &TfrmSub12::bPrevClick);
    Dsp_Form();
}

QPushButton* TfrmSub12::TagButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Clicking must leave the focus, and so the selection, in the memo.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* TfrmSub12::BuildTagBar() {
    bStrong = TagButton(QStringLiteral("strong"), "bStrong");
    bEm = TagButton(QStringLiteral("b"), "bEm");
    bU = TagButton(QStringLiteral("u"), "bU");
    bS = TagButton(QStringLiteral("s"), "bS");
    bCenter = TagButton(QStringLiteral("ｾﾝﾀﾘﾝｸﾞ"), "bCenter");
    bH3 = TagButton(QStringLiteral("h3"), "bH3");
    bH4 = TagButton(QStringLiteral("h4"), "bH4");
    bH5 = TagButton(QStringLiteral("h5"), "bH5");
    bMarker = TagButton(QStringLiteral("マーカー"), "bMarker");
    bFonSize = TagButton(QStringLiteral("文字サイズ"), "bFonSize");
    bFontColor = TagButton(QStringLiteral("文字色"), "bFontColor");
    bLink = TagButton(QStringLiteral("URL"), "bLink");
    bLink->setToolTip(QStringLiteral("リンク"));
    bImgURL = TagButton(QStringLiteral("画像"), "bImgURL");
    bbBR = TagButton(QStringLiteral("br"), "bbBR");
    // bbBR is created and laid out but hidden, and no click handler is connected to it.
    bbBR->setVisible(false);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button :
         {bStrong, bEm, bU, bS, bCenter, bH3, bH4, bH5, bMarker, bFonSize, bFontColor, bLink, bImgURL, bbBR})
        row->addWidget(button);
    row->addStretch();

    ConnectWrap(bStrong, WrapTag::Strong);
    ConnectWrap(bEm, WrapTag::Bold);
    ConnectWrap(bU, WrapTag::Underline);
    ConnectWrap(bS, WrapTag::Strike);
    ConnectWrap(bCenter, WrapTag::Center);
    ConnectWrap(bH3, WrapTag::H3);
    ConnectWrap(bH4, WrapTag::H4);
    ConnectWrap(bH5, WrapTag::H5);
    ConnectWrap(bMarker, WrapTag::Marker);
    connect(bFonSize, &QPushButton::clicked, this, &TfrmSub12::bFonSizeClick);
    connect(bFontColor, &QPushButton::clicked, this, &TfrmSub12::bFontColorClick);
    connect(bLink, &QPushButton::clicked, this, &TfrmSub12::bLinkClick);
    connect(bImgURL, &QPushButton::clicked, this, &TfrmSub12::bImgURLClick);
    return bar;
}

void TfrmSub12::ConnectWrap(QPushButton* button, WrapTag tag) {
    // The tag is fixed for each button, but the memo is looked up at click time; a click with no
    // snippet memo focused does nothing.
    connect(button, &QPushButton::clicked, this, [this, tag] {
        if (QPlainTextEdit* memo = ActiveMemo())
            WrapSelection(memo, WrapTagsOf(tag));
    });
}

QPlainTextEdit* TfrmSub12::ActiveMemo() const {
    // Tag buttons take no focus, so the focus widget is still the memo being edited; a null result
    // makes every caller do nothing.
    return SnippetMemoOf(focusWidget());
}

void TfrmSub12::Dsp_Form() {
    eTitle->clear();
    memFree->clear();
    NoWordBreakProc(memFree);
}

void TfrmSub12::ShowMessage(const QString& text) {
    widgets::msgbox::Tell(*this, text);
}

void TfrmSub12::bOKClick() {
    // Blank means empty after trimming half-width and full-width spaces, so a name of only spaces
    // is refused. Focus moves to the field before the message is shown.
    if (IsBlankZ(eTitle->text())) {
        eTitle->setFocus(Qt::OtherFocusReason);
        ShowMessage(QStringLiteral("識別名称を入力してください."));
        return;
    }
    if (IsBlankZ(memFree->toPlainText())) {
        memFree->setFocus(Qt::OtherFocusReason);
        ShowMessage(QStringLiteral("フリースペース用データを入力してください."));
        return;
    }
    // One encoder collects the characters that neither field can store in the list file, so a
    // single report covers the whole row.
    appdata::FieldEncoder fields;
    // Saves only when a row was actually stored; the report below runs either way, and the dialog
    // then closes even if nothing was stored.
    if (StoreRow(fields) && frmSub4 != nullptr)
        frmSub4->Save_List();
    appdata::ReportLostCharacters(this, windowTitle(), fields);
    accept();
}

bool TfrmSub12::StoreRow(appdata::FieldEncoder& fields) {
    if (frmSub4 == nullptr)
        return false;
    const std::string name = fields.Encode(TrimBlanksAndControls(eTitle->text()), QStringLiteral("識別名称"));
    const QString dataField = QStringLiteral("フリースペース用データ");
    const std::string text = fields.Encode(memFree->toPlainText(), dataField);
    // The encoded data is also checked with HoldsStoredBreak, and a hit is noted against the data
    // field so the closing report names it.
    if (HoldsStoredBreak(text))
        fields.NoteBackslashN(dataField);
    const FreeSpaceRow row{name, SnippetDataFromText(text)};
    QTreeWidget* list = frmSub4->LvItiran;
    // Mode 1 appends a new row. Mode 2 overwrites the list's current item, found by
    // FreeSpaceItemIndex. Any other mode, or mode 2 with no item (index below 0), stores nothing
    // and returns false.
    if (intMode == 1) {
        AppendFreeSpaceRow(list, row);
        return true;
    }
    const int index = FreeSpaceItemIndex(list);
    if (intMode == 2 && index >= 0) {
        ShowFreeSpaceRow(list->topLevelItem(index), row);
        return true;
    }
    return false;
}

void TfrmSub12::bCancelClick() {
    reject();
}

void TfrmSub12::bPrevClick() {
    // Disabled while the page is written and opened, then enabled again on both the success and
    // the failure path.
    bPrev->setEnabled(false);
    const std::string page = PreviewPage(platform::QStringToSjis(memFree->toPlainText()));
    if (WritePreviewPage(kPreviewFile, page)) {
        platform::OpenLocalFile(kPreviewFile);
    } else {
        // An old page would show something other than what is being edited.
        widgets::msgbox::Show(
            this, {widgets::msgbox::Kind::Error, windowTitle(), appdata::SaveFailureText({kPreviewFile})});
    }
    bPrev->setEnabled(true);
}

void TfrmSub12::bFonSizeClick() {
    QPlainTextEdit* memo = ActiveMemo();
    // Needs a focused snippet memo with a selection and an existing picker; otherwise the click
    // does nothing.
    if (memo == nullptr || !memo->textCursor().hasSelection() || frmFontSize == nullptr)
        return;
    // Cleared first because the shared picker keeps flgOK from an earlier OK; only an OK during
    // this run sets it again.
    frmFontSize->flgOK = false;
    widgets::ShowModal(*frmFontSize);
    if (frmFontSize->flgOK)
        WrapSelection(memo, FontSizeTags(FontSizeValue(frmFontSize->cboFontSize->currentIndex())));
}

QColorDialog* TfrmSub12::ColorDialog1() {
    if (!colorDialog) {
        colorDialog = new QColorDialog(this);
        colorDialog->setObjectName(QStringLiteral("ColorDialog1"));
        colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    return colorDialog;
}

void TfrmSub12::bFontColorClick() {
    QPlainTextEdit* memo = ActiveMemo();
    if (memo == nullptr)
        return;
    // Unlike the size and link buttons, colour does not require a selection; WrapSelection is
    // called whatever the cursor holds.
    if (widgets::ShowModal(*ColorDialog1()) != QDialog::Accepted)
        return;
    WrapSelection(memo, FontColourTags(ColorDialog1()->selectedColor()));
}

void TfrmSub12::bLinkClick() {
    QPlainTextEdit* memo = ActiveMemo();
    if (memo == nullptr || !memo->textCursor().hasSelection() || frmLinkInput == nullptr)
        return;
    // Flag and address are reset before each run because the picker is shared; the checkbox keeps
    // its last state.
    frmLinkInput->flgCancel = false;
    frmLinkInput->eURL->setText(QStringLiteral("http://"));
    widgets::ShowModal(*frmLinkInput);
    const QString address = frmLinkInput->eURL->text();
    if (frmLinkInput->flgCancel || !IsLinkAddressAccepted(address))
        return;
    WrapSelection(memo, LinkTags(address, frmLinkInput->chkBetuWin->isChecked()));
}

void TfrmSub12::bImgURLClick() {
    QPlainTextEdit* memo = ActiveMemo();
    // The reverse of the link case: refused while text is selected, and the image HTML is inserted
    // before the caret instead of wrapping.
    if (memo == nullptr || memo->textCursor().hasSelection() || frmSub13 == nullptr)
        return;
    frmSub13->flgOK = false;
    widgets::ShowModal(*frmSub13);
    if (frmSub13->flgOK)
        InsertBeforeCaret(memo, ImageHtml(frmSub13->Image()));
}

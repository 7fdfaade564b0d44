/*
 * Builds the Twitter account dialog, fills it from a TIDRow or reads one back, converting between
 * QString and Shift-JIS bytes. The constructor builds the layout, connects OK and Cancel and
 * clears the fields, so the caller sets the mode, the list and the fields before ShowModal. On OK
 * the entries are checked first. Mode 1 then appends a row and mode 2 rewrites the selected one.
 * Any other mode, or no list, only closes the dialog as accepted.
 */
#include "mainwindow/sub1_form.h"

#include "mainwindow/account_list_view.h"
#include "mainwindow/message_box.h"
#include "platform/codepage932.h"
#include "textutil/controls/cbeditex.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSUB1* frmSUB1 = nullptr;

namespace {

// setMaxLength caps the note at 50 characters.
constexpr int kNoteLength = 50;

// The input method is turned off for every edit made here. A masked edit shows password echo.
TCBEditEx* Edit(QWidget* parent, const char* name, bool masked) {
    auto* edit = new TCBEditEx(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Converts through code page 932, the byte form that TIDRow fields hold.
std::string Sjis(const QString& text) {
    return platform::QStringToSjis(text);
}

// The reverse conversion, used when a row fills the edits.
QString Text(const std::string& sjis) {
    return platform::SjisToQString(sjis);
}

} // namespace

// The flags give a title bar without the default window buttons. Dsp_Form must come after
// BuildLayout, which creates every edit it clears.
TfrmSUB1::TfrmSUB1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSUB1"));
    setWindowTitle(QStringLiteral("アカウント"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildLayout();
    connect(bOK, &QPushButton::clicked, this, &TfrmSUB1::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSUB1::bCancelClick);
    Dsp_Form();
}

// The note edit belongs to the dialog rather than the group and gets its own form row below it.
void TfrmSUB1::BuildLayout() {
    auto* group = new QGroupBox(QStringLiteral("アカウント情報"), this);
    eID = Edit(group, "eID", false);
    ePASS = Edit(group, "ePASS", true);
    eAT = Edit(group, "eAT", true);
    eATS = Edit(group, "eATS", true);
    eBIKOU = new TCBEditEx(this);
    eBIKOU->setObjectName(QStringLiteral("eBIKOU"));
    eBIKOU->setMaxLength(kNoteLength);
    bGetToken = Button(this, QStringLiteral("トークン取得"), "bGetToken");
    bOK = Button(this, QStringLiteral("OK"), "bOK");
    bCancel = Button(this, QStringLiteral("キャンセル"), "bCancel");

    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("ユーザー名 (メールアドレス不可)"), eID);
    fields->addRow(QStringLiteral("パスワード"), ePASS);
    fields->addRow(QStringLiteral("アクセストークン"), eAT);
    fields->addRow(QStringLiteral("アクセストークンシークレット"), eATS);
    auto* note = new QFormLayout;
    note->addRow(QStringLiteral("備考情報"), eBIKOU);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bGetToken);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(note);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSUB1::Dsp_Form() {
    for (TCBEditEx* edit : {eID, ePASS, eAT, eATS, eBIKOU})
        edit->clear();
}

// All five fields are set as stored, with no trimming.
void TfrmSUB1::SetFields(const TIDRow& row) {
    eID->setText(Text(row.userName));
    ePASS->setText(Text(row.password));
    eAT->setText(Text(row.accessToken));
    eATS->setText(Text(row.tokenSecret));
    eBIKOU->setText(Text(row.note));
}

void TfrmSUB1::SetTokenBoxesReadOnly(bool readOnly) {
    eAT->setReadOnly(readOnly);
    eATS->setReadOnly(readOnly);
}

// The texts are read untrimmed: the mode 2 write trims them through TrimmedTIDRow, but the mode 1
// append does not.
TIDRow TfrmSUB1::EnteredRow() const {
    TIDRow row;
    row.userName = Sjis(eID->text());
    row.password = Sjis(ePASS->text());
    row.accessToken = Sjis(eAT->text());
    row.tokenSecret = Sjis(eATS->text());
    row.note = Sjis(eBIKOU->text());
    return row;
}

// A field value outside the four cases falls back to eID; the note is never chosen, since the
// check names no note field.
QWidget* TfrmSUB1::FieldWidget(TwitterEntryField field) const {
    switch (field) {
    case TwitterEntryField::UserName:
        return eID;
    case TwitterEntryField::Password:
        return ePASS;
    case TwitterEntryField::AccessToken:
        return eAT;
    case TwitterEntryField::TokenSecret:
        return eATS;
    }
    return eID;
}

// When the check finds a problem, the dialog stays open with focus on the named field. In mode 2
// with no selected row nothing is written, yet the dialog is still accepted.
void TfrmSUB1::bOKClick() {
    const TIDRow row = EnteredRow();
    if (const std::optional<TwitterEntryProblem> problem = CheckTwitterEntries(row)) {
        mainwindow::msgbox::Show(this, {mainwindow::msgbox::Kind::Error, windowTitle(), problem->message});
        FieldWidget(problem->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (LvTIDItiran && intMode == 1)
        AppendTIDRow(LvTIDItiran, row);
    if (LvTIDItiran && intMode == 2) {
        if (QTreeWidgetItem* item = SelectedRow(LvTIDItiran))
            WriteEditedTIDRow(item, TrimmedTIDRow(row));
    }
    accept();
}

// Closes the dialog with no write to the list.
void TfrmSUB1::bCancelClick() {
    reject();
}

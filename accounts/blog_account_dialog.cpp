/*
 * Builds and runs the blog account dialog. The constructor lays out the widgets, wires the kind
 * box and buttons, and resets the form. A caller sets the list, mode and title, optionally fills
 * the form with SetFields, then calls ShowModal. On OK the typed text is encoded into a SiteRow
 * and checked by CheckBlogEntries. On success it is appended to the list or written over the
 * selected row. The kind box drives checkBlogId, which shows the blog-ID field and its label only
 * for the kinds BlogIdShown lists.
 */
#include "accounts/blog_account_dialog.h"

#include "accounts/account_list_view.h"
#include "platform/codepage932.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/message_box.h"
#include "widgets/named_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

// The single instance, created by CreateAllForms and deleted and reset to null by DestroyAllForms.
TfrmSub3* frmSub3 = nullptr;

namespace {

// The URL box's reset text. CheckBlogEntries treats a URL of this length or less as not entered.
const QString kResetBlogUrl = QStringLiteral("http://");

// Input methods are on only where the flag asks; the layout passes true only for the title and
// note boxes.
TCBEditEx* Edit(QWidget* parent, const char* name, bool inputMethod) {
    auto* edit = new TCBEditEx(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);
    return edit;
}

// Converts between widget text and the Shift-JIS strings that rows hold.
std::string Sjis(const QString& text) {
    return platform::QStringToSjis(text);
}

QString Text(const std::string& sjis) {
    return platform::SjisToQString(sjis);
}

} // namespace

TfrmSub3::TfrmSub3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub3"));
    setWindowTitle(QStringLiteral("ブログ登録/編集"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildLayout();
    // Connected before dsp_form, so every later kind change, including one made by SetFields,
    // updates the blog-ID field.
    connect(cboBlogSyu, &QComboBox::currentIndexChanged, this, [this] { checkBlogId(); });
    connect(bOK, &QPushButton::clicked, this, &TfrmSub3::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSub3::bCancelClick);
    dsp_form();
}

void TfrmSub3::BuildLayout() {
    cboBlogSyu = Named(new QComboBox(this), "cboBlogSyu");
    cboBlogSyu->addItems(BlogKindCaptions());
    eBlogTitle = Edit(this, "eBlogTitle", true);
    eBlogURL = Edit(this, "eBlogURL", false);
    eLoginID = Edit(this, "eLoginID", false);
    ePass = Edit(this, "ePass", false);
    ePass->setEchoMode(QLineEdit::Password);
    eBlogID = Edit(this, "eBlogID", false);
    eBikou = Edit(this, "eBikou", true);
    lblBlogID = Named(new QLabel(QStringLiteral("ブログID"), this), "lblBlogID");
    chkCmtEnable = Named(new QCheckBox(QStringLiteral("コメント受付"), this), "chkCmtEnable");
    chkTBEnable = Named(new QCheckBox(QStringLiteral("トラックバック受付"), this), "chkTBEnable");
    auto* sizes = new QGroupBox(QStringLiteral("動画サイズ"), this);
    // Both radios have the group box as parent, so Qt keeps them mutually exclusive; dsp_form and
    // SetFields always check one.
    rdoMvSize1 = Named(new QRadioButton(QStringLiteral("大"), sizes), "rdoMvSize1");
    rdoMvSize2 = Named(new QRadioButton(QStringLiteral("小"), sizes), "rdoMvSize2");
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->addWidget(rdoMvSize1);
    sizeRow->addWidget(rdoMvSize2);
    bOK = Named(new QPushButton(QStringLiteral("OK"), this), "bOK");
    bCancel = Named(new QPushButton(QStringLiteral("キャンセル"), this), "bCancel");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("種類"), cboBlogSyu);
    form->addRow(QStringLiteral("ブログタイトル"), eBlogTitle);
    form->addRow(QStringLiteral("ブログURL"), eBlogURL);
    form->addRow(QStringLiteral("ログインID"), eLoginID);
    form->addRow(QStringLiteral("パスワード"), ePass);
    form->addRow(lblBlogID, eBlogID);
    form->addRow(
        QString(),
        new QLabel(
            QStringLiteral("※ブログIDとは、１アカウントで複数ブログ設置可能なブログサービスの場合使用します"),
            this));
    form->addRow(QStringLiteral("備考"), eBikou);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(chkCmtEnable);
    layout->addWidget(chkTBEnable);
    layout->addWidget(sizes);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog resizes to its size hint, so it follows the blog-ID
    // row as checkBlogId hides or shows it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSub3::dsp_form() {
    // Index 0 is the reset kind of BlogKindCaptions.
    cboBlogSyu->setCurrentIndex(0);
    for (TCBEditEx* edit : {eBlogTitle, eLoginID, ePass, eBlogID, eBikou})
        edit->clear();
    eBlogURL->setText(kResetBlogUrl);
    chkCmtEnable->setChecked(false);
    chkTBEnable->setChecked(false);
    rdoMvSize1->setChecked(true);
    // Called directly because setCurrentIndex(0) emits no change signal when the first kind was
    // already current. Without this, the blog-ID field would stay as the previous kind left it.
    checkBlogId();
}

// Reads the captions back from the combo box, in the order BlogKindCaptions gave it.
QStringList TfrmSub3::KindCaptions() const {
    QStringList captions;
    for (int i = 0; i < cboBlogSyu->count(); ++i)
        captions << cboBlogSyu->itemText(i);
    return captions;
}

void TfrmSub3::SetFields(const BlogDialogFields& fields) {
    // Set first; when the index actually changes, the connected signal runs checkBlogId.
    cboBlogSyu->setCurrentIndex(fields.kindIndex);
    eBlogTitle->setText(Text(fields.row.title));
    eBlogURL->setText(Text(fields.row.blogUrl));
    eLoginID->setText(Text(fields.row.loginId));
    ePass->setText(Text(fields.row.password));
    eBlogID->setText(Text(fields.row.blogId));
    eBikou->setText(Text(fields.row.note));
    chkCmtEnable->setChecked(fields.comments);
    chkTBEnable->setChecked(fields.trackbacks);
    (fields.largeVideo ? rdoMvSize1 : rdoMvSize2)->setChecked(true);
}

void TfrmSub3::checkBlogId() {
    const bool shown = BlogIdShown(cboBlogSyu->currentText());
    eBlogID->setVisible(shown);
    lblBlogID->setVisible(shown);
}

void TfrmSub3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The one instance is reused for every add and edit, so focus returns to the kind box each
    // time it is shown.
    cboBlogSyu->setFocus(Qt::ActiveWindowFocusReason);
}

// Each text field goes through the encoder, which notes under the given caption what Shift-JIS
// cannot hold; the password uses EncodeSecret. The check boxes store "1" when checked and an empty
// string otherwise.
SiteRow TfrmSub3::EnteredRow(appdata::FieldEncoder& fields) const {
    SiteRow row;
    row.kind = Sjis(cboBlogSyu->currentText());
    row.title = fields.Encode(eBlogTitle->text(), QStringLiteral("ブログタイトル"));
    row.blogUrl = fields.Encode(eBlogURL->text(), QStringLiteral("ブログURL"));
    row.loginId = fields.Encode(eLoginID->text(), QStringLiteral("ログインID"));
    row.password = fields.EncodeSecret(ePass->text(), QStringLiteral("パスワード"));
    row.blogId = fields.Encode(eBlogID->text(), QStringLiteral("ブログID"));
    row.comments = chkCmtEnable->isChecked() ? "1" : "";
    row.trackbacks = chkTBEnable->isChecked() ? "1" : "";
    row.note = fields.Encode(eBikou->text(), QStringLiteral("備考"));
    row.videoSize = rdoMvSize1->isChecked() ? kVideoSizeLarge : kVideoSizeSmall;
    return row;
}

QWidget* TfrmSub3::FieldWidget(BlogEntryField field) const {
    switch (field) {
    case BlogEntryField::Title:
        return eBlogTitle;
    case BlogEntryField::BlogUrl:
        return eBlogURL;
    case BlogEntryField::LoginId:
        return eLoginID;
    case BlogEntryField::Password:
        return ePass;
    case BlogEntryField::BlogId:
        return eBlogID;
    }
    // Reached only for a value outside the enum's cases; focus then falls back to the kind box.
    return cboBlogSyu;
}

void TfrmSub3::bOKClick() {
    appdata::FieldEncoder fields;
    const SiteRow row = EnteredRow(fields);
    // The first problem in dialog order decides the box and the focused field, and the dialog
    // stays open.
    if (const std::optional<BlogEntryProblem> problem = CheckBlogEntries(row)) {
        using widgets::msgbox::Kind;
        widgets::msgbox::Show(
            this, {problem->errorBox ? Kind::Error : Kind::Information, windowTitle(), problem->message});
        FieldWidget(problem->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Mode 1 appends a row. Mode 2 overwrites the selected row, or writes nothing when none is
    // selected. With no list, or any other mode, nothing is written, yet the dialog still accepts.
    if (LvSiteItiran && intMode == 1)
        AppendSiteRow(LvSiteItiran, row);
    if (LvSiteItiran && intMode == 2) {
        if (QTreeWidgetItem* item = SelectedRow(LvSiteItiran))
            WriteEditedSiteRow(item, row);
    }
    // Lost characters are reported after the row is written, so the box tells what the saved row
    // dropped.
    appdata::ReportLostCharacters(this, windowTitle(), fields);
    accept();
}

void TfrmSub3::bCancelClick() {
    reject();
}

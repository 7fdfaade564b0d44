/*
 * Builds a fixed-size dialog that shows an entry's HTML with its video size filled in, lets the
 * user copy it, and returns the address typed into the URL box. Post_HTML drives it: dsp_form
 * resets the boxes, the body is kept in strTemplate with its placeholders, ShowTemplate expands it
 * for the checked size, and the dialog runs modally until the close button accepts it. Each size
 * button expands the kept template again, so switching back and forth never expands
 * already-expanded text.
 */
#include "run/html_mode_dialog.h"

#include "platform/codepage932.h"
#include "run/run_entry.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/named_widget.h"
#include "widgets/no_word_break.h"
#include "widgets/show_modal.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The shared instance that other code reaches through this pointer; this file only defines it, as
// null.
TfrmHTML* frmHTML = nullptr;

TfrmHTML::TfrmHTML(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHTML"));
    setWindowTitle(QStringLiteral("HTMLタグ表示"));
    // CustomizeWindowHint with only WindowTitleHint drops the frame's buttons, leaving the title
    // bar with no close button of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(715, 644);
    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    setFont(face);
    BuildLayout();
    connect(bCopy, &QToolButton::clicked, this, &TfrmHTML::bCopyClick);
    connect(bClose, &QToolButton::clicked, this, &TfrmHTML::bCloseClick);
    connect(rdoMvSize1, &QRadioButton::clicked, this, &TfrmHTML::rdoMvSize1Click);
    connect(rdoMvSize2, &QRadioButton::clicked, this, &TfrmHTML::rdoMvSize2Click);
    dsp_form();
}

void TfrmHTML::BuildLayout() {
    Label1 = Named(new QLabel(QStringLiteral("記事タイトル")), "Label1");
    eTitle = Named(new TCBEditEx, "eTitle");
    GroupBox1 = Named(new QGroupBox(QStringLiteral("動画サイズ")), "GroupBox1");
    rdoMvSize1 = Named(new QRadioButton(QStringLiteral("大")), "rdoMvSize1");
    rdoMvSize2 = Named(new QRadioButton(QStringLiteral("小")), "rdoMvSize2");
    // One size is always checked, so ShowTemplate's choice starts at the large size.
    rdoMvSize1->setChecked(true);
    auto* sizes = new QHBoxLayout(GroupBox1);
    sizes->addWidget(rdoMvSize1);
    sizes->addWidget(rdoMvSize2);
    Label2 = Named(new QLabel(QStringLiteral("HTMLタグ")), "Label2");
    memHTML = Named(new QPlainTextEdit, "memHTML");
    bCopy = Named(new QToolButton, "bCopy");
    bCopy->setText(QStringLiteral("コピー"));
    bCopy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Label3 = Named(new QLabel(QStringLiteral("ツイートURL")), "Label3");
    Label4 = Named(new QLabel(QStringLiteral("※あらかじめURLが分かっている場合、入力してください。「閉じる」"
                                             "ボタンを押した直後にツイートを行います。")),
                   "Label4");
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(blue);
    Label4->setWordWrap(true);
    eURL = Named(new TCBEditEx, "eURL");
    // With the input method off, typing goes straight into the address box rather than through a
    // Japanese input method.
    eURL->setAttribute(Qt::WA_InputMethodEnabled, false);
    bClose = Named(new QToolButton, "bClose");
    bClose->setText(QStringLiteral("閉じる"));

    auto* column = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    auto* titleColumn = new QVBoxLayout;
    titleColumn->addWidget(Label1);
    titleColumn->addWidget(eTitle);
    titleRow->addLayout(titleColumn, 1);
    titleRow->addWidget(GroupBox1);
    column->addLayout(titleRow);
    column->addWidget(Label2);
    column->addWidget(memHTML, 1);
    column->addWidget(bCopy, 0, Qt::AlignLeft);
    column->addWidget(Label3);
    column->addWidget(Label4);
    column->addWidget(eURL);
    column->addWidget(bClose, 0, Qt::AlignRight);
}

void TfrmHTML::showEvent(QShowEvent* event) {
    // The picture is read on the first show: reading it at start loads the image readers for nothing.
    if (bCopy->icon().isNull())
        bCopy->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QDialog::showEvent(event);
}

void TfrmHTML::Post_HTML(const std::string& Title, const std::string& Body, std::string& Url) {
    // Url is cleared first, then refilled from the address box after the modal loop, whether the
    // dialog was accepted or not.
    Url.clear();
    dsp_form();
    strTemplate = Body;
    eTitle->setText(platform::SjisToQString(Title));
    ShowTemplate();
    widgets::ShowModal(*this);
    Url = platform::QStringToSjis(eURL->text());
}

void TfrmHTML::dsp_form() {
    eTitle->clear();
    memHTML->clear();
    NoWordBreakProc(memHTML);
    // The address box starts with a scheme prefix, so a box left untouched returns that prefix,
    // not an empty string.
    eURL->setText(QStringLiteral("http://"));
}

void TfrmHTML::ShowTemplate() {
    // Large unchecked means small, since the two buttons share one group.
    const run::VideoSize size = rdoMvSize1->isChecked() ? run::kLargeVideo : run::kSmallVideo;
    memHTML->setPlainText(platform::SjisToQString(run::SizedEmbed(strTemplate, size)));
}

void TfrmHTML::bCopyClick() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(memHTML->toPlainText());
}

void TfrmHTML::bCloseClick() {
    accept();
}

// Both size buttons expand strTemplate anew. clicked fires on a user's click, not on setChecked.
void TfrmHTML::rdoMvSize1Click() {
    ShowTemplate();
}

void TfrmHTML::rdoMvSize2Click() {
    ShowTemplate();
}

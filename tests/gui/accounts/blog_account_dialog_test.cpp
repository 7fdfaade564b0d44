/*
 * Tests the blog account dialog against a real site list. SetUp installs the columns, hands the
 * list to the dialog, and routes message boxes into messages, answering each with true. TearDown
 * removes that handler. Tests cover reset values, the blog id field shown per kind, rows appended
 * or rewritten on OK, characters that Shift-JIS cannot hold, refused input and cancel.
 */
#include "accounts/account_list_view.h"
#include "accounts/blog_account_dialog.h"
#include "widgets/message_box.h"

#include "platform/codepage932.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class BlogAccountDialog : public testing::Test {
  protected:
    QTreeWidget list;
    TfrmSub3 dialog;
    QStringList messages;

    void SetUp() override {
        SetupSiteListView(&list);
        dialog.SetSiteList(&list);
        // Every message box is recorded and answered without being shown, so the OK paths run
        // without user input.
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            messages << message.text;
            return true;
        });
    }
    void TearDown() override { widgets::msgbox::SetHandlerForTests({}); }

    void FillValid() {
        dialog.eBlogTitle->setText(QStringLiteral("日記"));
        dialog.eBlogURL->setText(QStringLiteral("http://blog.example.localhost/"));
        // The trailing blank shows that the login id is stored untrimmed.
        dialog.eLoginID->setText(QStringLiteral("me "));
        dialog.ePass->setText(QStringLiteral("secret"));
    }

    void SelectKind(const QString& kind) { dialog.cboBlogSyu->setCurrentText(kind); }
};

TEST_F(BlogAccountDialog, ResetShowsTheTableValues) {
    FillValid();
    SelectKind(QStringLiteral("Seesaa"));
    dialog.chkCmtEnable->setChecked(true);
    dialog.rdoMvSize2->setChecked(true);
    dialog.dsp_form();
    EXPECT_EQ(dialog.cboBlogSyu->currentText(), QStringLiteral("FC2"));
    // Reset fills the URL with just this prefix, and on OK that prefix alone counts as empty.
    EXPECT_EQ(dialog.eBlogURL->text(), QStringLiteral("http://"));
    EXPECT_TRUE(dialog.eBlogTitle->text().isEmpty());
    EXPECT_TRUE(dialog.ePass->text().isEmpty());
    EXPECT_FALSE(dialog.chkCmtEnable->isChecked());
    EXPECT_TRUE(dialog.rdoMvSize1->isChecked());
    EXPECT_TRUE(dialog.eBlogID->isHidden());
    EXPECT_TRUE(dialog.lblBlogID->isHidden());
    EXPECT_EQ(dialog.ePass->echoMode(), QLineEdit::Password);
}

TEST_F(BlogAccountDialog, KindChangeShowsAndHidesTheBlogId) {
    SelectKind(QStringLiteral("ライブドア"));
    EXPECT_FALSE(dialog.eBlogID->isHidden());
    EXPECT_FALSE(dialog.lblBlogID->isHidden());
    SelectKind(QStringLiteral("JUGEM"));
    EXPECT_TRUE(dialog.eBlogID->isHidden());
}

TEST_F(BlogAccountDialog, AddAppendsTheRowUntrimmedWithTheHiddenBlogId) {
    dialog.SetMode(1);
    dialog.dsp_form();
    FillValid();
    SelectKind(QStringLiteral("Seesaa"));
    // The id is typed while the chosen kind shows the field; switching back to FC2 hides it, yet
    // the row must still carry "b7".
    dialog.eBlogID->setText(QStringLiteral("b7"));
    SelectKind(QStringLiteral("FC2"));
    dialog.chkTBEnable->setChecked(true);
    dialog.rdoMvSize2->setChecked(true);
    dialog.bOK->click();

    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(list.topLevelItemCount(), 1);
    const SiteRow row = SiteRowOf(list.topLevelItem(0));
    EXPECT_EQ(row.kind, "FC2");
    EXPECT_EQ(row.title, platform::QStringToSjis(QStringLiteral("日記")));
    EXPECT_EQ(row.loginId, "me ");
    EXPECT_EQ(row.password, "secret");
    EXPECT_EQ(row.blogId, "b7");
    // Unchecked boxes store an empty string and checked ones "1"; the second size option stores
    // kVideoSizeSmall.
    EXPECT_EQ(row.comments, "");
    EXPECT_EQ(row.trackbacks, "1");
    EXPECT_EQ(row.videoSize, kVideoSizeSmall);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The list's file is Shift-JIS: what it cannot hold becomes "?", and the OK says in which fields (a
// password's characters are not shown).
TEST_F(BlogAccountDialog, CharactersTheListCannotHoldAreToldByField) {
    dialog.SetMode(1);
    dialog.dsp_form();
    FillValid();
    // Title, password and note each get one character outside Shift-JIS. The message names every
    // field and its lost characters, except the password, whose characters stay hidden.
    dialog.eBlogTitle->setText(QStringLiteral("日記€"));
    dialog.ePass->setText(QStringLiteral("se✓cret"));
    dialog.eBikou->setText(QStringLiteral("note 😀"));
    dialog.bOK->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Shift-JIS で表せない文字を「?」に置き換えて保存しました:\nブログタイトル "
                            "(€)\nパスワード\n備考 (😀)")});
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(SiteRowOf(list.topLevelItem(0)).title, platform::QStringToSjis(QStringLiteral("日記")) + "?");
    EXPECT_EQ(SiteRowOf(list.topLevelItem(0)).password, "se?cret");
}

TEST_F(BlogAccountDialog, RefusedOkWritesNothingAndFocusesTheField) {
    dialog.SetMode(1);
    dialog.dsp_form();
    FillValid();
    dialog.eBlogURL->setText(QStringLiteral("http://"));
    // Shown so that focus can be checked; hidden again at the end.
    dialog.show();
    dialog.bOK->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("ブログURLが未入力です")});
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.eBlogURL);
    dialog.hide();
}

TEST_F(BlogAccountDialog, EditRewritesTheSelectedRowOnly) {
    SiteRow first;
    first.kind = "FC2";
    first.title = "one";
    SiteRow second = first;
    second.title = "two";
    AppendSiteRow(&list, first);
    AppendSiteRow(&list, second)->setSelected(true);

    dialog.SetMode(2);
    SiteRow stored = second;
    stored.kind = "Seesaa";
    stored.blogUrl = "http://x.localhost/";
    stored.loginId = "id";
    stored.password = "pw";
    stored.blogId = "b";
    stored.comments = "1";
    // Fills the dialog through the same conversion the list edit uses, with the dialog's own kind
    // captions.
    dialog.SetFields(BlogDialogFieldsFor(stored, dialog.KindCaptions()));
    dialog.checkBlogId();
    EXPECT_EQ(dialog.cboBlogSyu->currentText(), QStringLiteral("Seesaa"));
    EXPECT_FALSE(dialog.eBlogID->isHidden());
    dialog.eBikou->setText(QStringLiteral("memo"));
    dialog.bOK->click();

    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(list.topLevelItemCount(), 2);
    // The unselected row is unchanged, and the selected one equals stored plus the typed note.
    EXPECT_EQ(SiteRowOf(list.topLevelItem(0)), first);
    stored.note = "memo";
    EXPECT_EQ(SiteRowOf(list.topLevelItem(1)), stored);
}

TEST_F(BlogAccountDialog, CancelWritesNothing) {
    dialog.SetMode(1);
    dialog.dsp_form();
    FillValid();
    // Cancel leaves the list untouched and the dialog rejected, even with valid fields.
    dialog.bCancel->click();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace

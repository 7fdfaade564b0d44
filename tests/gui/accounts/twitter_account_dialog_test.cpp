/*
 * Tests the account dialog against a real QTreeWidget. The fixture connects the list to the dialog
 * and collects every message-box text instead of showing a box. Each test sets a mode, fills the
 * boxes, clicks OK, and then checks the list's rows and the collected messages. Adding keeps each
 * text exactly as typed, while editing trims the texts and replaces only the selected row. A
 * refused OK leaves the list unchanged.
 */
#include "accounts/account_list_view.h"
#include "accounts/twitter_account_dialog.h"
#include "widgets/message_box.h"

#include "tests/support/twitter_account_row.h"
#include "textutil/controls/cbeditex.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The list is declared before the dialog, so it is destroyed after the dialog that holds a pointer
// to it.
class TwitterAccountDialog : public testing::Test {
  protected:
    QTreeWidget list;
    TfrmSUB1 dialog;
    QStringList messages;

    void SetUp() override {
        SetupTwitterListView(&list);
        dialog.SetAccountList(&list);
        // Collecting the texts lets the tests compare exact messages, and no modal box blocks the
        // run.
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            messages << message.text;
            return true;
        });
    }
    // The handler is cleared again so that later tests get normal message boxes.
    void TearDown() override { widgets::msgbox::SetHandlerForTests({}); }

    // Most texts carry leading or trailing spaces, so a test can tell whether a save kept them or
    // trimmed them.
    void Fill(const QString& name) {
        dialog.eID->setText(name);
        dialog.ePASS->setText(QStringLiteral(" pw "));
        dialog.eAT->setText(QStringLiteral("tok "));
        dialog.eATS->setText(QStringLiteral("sec"));
        dialog.eBIKOU->setText(QStringLiteral(" memo"));
    }
};

TEST_F(TwitterAccountDialog, AddStoresTheTextsAsTyped) {
    // Mode 1 appends a new row. Dsp_Form then empties the boxes, as the reset test below shows.
    dialog.SetMode(1);
    dialog.Dsp_Form();
    Fill(QStringLiteral(" bob "));
    dialog.bOK->click();
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(list.topLevelItemCount(), 1);
    // Adding stores the texts untrimmed, spaces included.
    EXPECT_EQ(TIDRowOf(list.topLevelItem(0)), (TwitterAccountRow(" bob ", " pw ", "tok ", "sec", " memo")));
}

// The list's file is Shift-JIS: what it cannot hold becomes "?", and the OK says in which fields (a
// password's characters are not shown).
TEST_F(TwitterAccountDialog, CharactersTheListCannotHoldAreToldByField) {
    dialog.SetMode(1);
    dialog.Dsp_Form();
    Fill(QStringLiteral("bob"));
    dialog.ePASS->setText(QStringLiteral("p€w"));
    dialog.eBIKOU->setText(QStringLiteral("메모 memo"));
    dialog.bOK->click();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral(
                  "Shift-JIS で表せない文字を「?」に置き換えて保存しました:\nパスワード\n備考情報 (메모)")});
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(TIDRowOf(list.topLevelItem(0)), (TwitterAccountRow("bob", "p?w", "tok ", "sec", "?? memo")));
}

TEST_F(TwitterAccountDialog, EditStoresTheSelectedRowTrimmed) {
    // Two rows are added and only the second is selected, so the test can show that an edit
    // touches that row alone.
    AppendTIDRow(&list, TwitterAccountRow("first", "p", "a", "s", ""));
    AppendTIDRow(&list, TwitterAccountRow("second", "p", "a", "s", ""))->setSelected(true);
    dialog.SetMode(2);
    // SetFields loads the selected row into the boxes before they are overwritten.
    dialog.SetFields(TIDRowOf(list.topLevelItem(1)));
    EXPECT_EQ(dialog.eID->text(), QStringLiteral("second"));
    Fill(QStringLiteral(" carol "));
    dialog.bOK->click();
    EXPECT_EQ(TIDRowOf(list.topLevelItem(0)), (TwitterAccountRow("first", "p", "a", "s", "")));
    // Editing trims each text: " pw " becomes "pw", "tok " becomes "tok" and " memo" becomes
    // "memo".
    EXPECT_EQ(TIDRowOf(list.topLevelItem(1)), (TwitterAccountRow("carol", "pw", "tok", "sec", "memo")));
}

TEST_F(TwitterAccountDialog, AddBeforeATokenIsRefused) {
    dialog.SetMode(1);
    dialog.Dsp_Form();
    // The token boxes are made read-only while eAT is still empty.
    dialog.SetTokenBoxesReadOnly(true);
    dialog.eID->setText(QStringLiteral("bob"));
    dialog.ePASS->setText(QStringLiteral("pw"));
    // The dialog is shown so the move of focus to eAT can be observed.
    dialog.show();
    dialog.bOK->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("アクセストークン未入力")});
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.eAT->isReadOnly());
    // The refusal keeps eAT read-only and moves focus to it.
    EXPECT_EQ(dialog.focusWidget(), dialog.eAT);
    dialog.hide();
}

// A user name containing "/" is refused with one message, and no row is added.
TEST_F(TwitterAccountDialog, UnsafeUserNameIsRefused) {
    dialog.SetMode(1);
    Fill(QStringLiteral("a/b"));
    dialog.bOK->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

// Dsp_Form empties the boxes even after they were filled, masks ePASS and eAT as passwords, and
// limits eBIKOU to 50 characters.
TEST_F(TwitterAccountDialog, ResetEmptiesAndMasks) {
    Fill(QStringLiteral("x"));
    dialog.Dsp_Form();
    EXPECT_TRUE(dialog.eID->text().isEmpty());
    EXPECT_TRUE(dialog.eATS->text().isEmpty());
    EXPECT_EQ(dialog.ePASS->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.eAT->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.eBIKOU->maxLength(), 50);
}

} // namespace

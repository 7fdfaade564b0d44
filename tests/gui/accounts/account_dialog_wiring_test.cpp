/*
 * Drives the main window's account buttons against the real dialogs. Each test queues a zero-delay
 * timer callback that fills the dialog and presses OK, then clicks the button that opens the
 * dialog. The callback runs once the dialog's loop is spinning. Afterwards the test checks the
 * dialog's title or fields, the list row, and the file read back through a fresh SecretProtector.
 */
#include "tests/gui/main_fixture.h"

#include "accounts/account_file_format.h"
#include "accounts/account_list_view.h"
#include "accounts/blog_account_dialog.h"
#include "accounts/twitter_account_dialog.h"
#include "platform/secret_protector.h"

#include "textutil/controls/cbeditex.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

class AccountDialogWiring : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The tests reach the dialogs through these globals. They are created after the main
        // fixture is set up, deleted before it is torn down, and then nulled.
        frmSUB1 = new TfrmSUB1;
        frmSub3 = new TfrmSub3;
    }
    void TearDown() override {
        delete frmSub3;
        delete frmSUB1;
        frmSub3 = nullptr;
        frmSUB1 = nullptr;
        MainWindowFixture::TearDown();
    }
};

TEST_F(AccountDialogWiring, BlogAddButtonWritesTheRowAndTheFile) {
    Start();
    // Queued before the click so that it runs while the dialog is open; pressing OK there closes
    // it and lets click() return.
    QTimer::singleShot(0, frmSub3, [] {
        frmSub3->eBlogTitle->setText(QStringLiteral("t"));
        frmSub3->eBlogURL->setText(QStringLiteral("http://b.localhost/"));
        frmSub3->eLoginID->setText(QStringLiteral("id"));
        frmSub3->ePass->setText(QStringLiteral("pw"));
        frmSub3->bOK->click();
    });
    Find<QPushButton>("bBAdd")->click();
    EXPECT_EQ(frmSub3->windowTitle(), QStringLiteral("ブログ新規追加"));
    ASSERT_EQ(form->LvSiteItiran->topLevelItemCount(), 1);
    platform::SecretProtector protector;
    const std::vector<SiteRow> stored = ReadSiteListFile(Etc("bloglist.dat"), protector);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].loginId, "id");
    EXPECT_EQ(stored[0].password, "pw");
}

TEST_F(AccountDialogWiring, TwitterEditButtonOpensTheSelectedRow) {
    Start();
    TIDRow row;
    row.userName = "bob";
    row.password = "pw";
    row.accessToken = "a";
    row.tokenSecret = "s";
    // Selected so that the edit button opens this row.
    AppendTIDRow(form->LvTIDItiran, row)->setSelected(true);
    QString shownName;
    QTimer::singleShot(0, frmSUB1, [&shownName] {
        shownName = frmSUB1->eID->text();
        frmSUB1->eBIKOU->setText(QStringLiteral("memo"));
        frmSUB1->bOK->click();
    });
    Find<QPushButton>("bEdit")->click();
    EXPECT_EQ(shownName, QStringLiteral("bob"));
    // Edit mode leaves the token boxes writable, unlike add.
    EXPECT_FALSE(frmSUB1->eAT->isReadOnly());
    platform::SecretProtector protector;
    const std::vector<TIDRow> stored = ReadTwitterListFile(Etc("taccounts.dat"), protector);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].note, "memo");
}

} // namespace

/*
 * Tests AccountLists, which ties a site list, an account list and an account combo to two files in
 * a temporary folder, using fake dialog ports that log each call. The fixture builds the widgets,
 * a SecretProtector keyed in the same folder, and error and warning sinks that collect messages.
 * SetUp gives both lists their columns. Tests cover column layout and masking, save and load round
 * trips, how deletes move the combo, and the order of dialog calls. They also cover files written
 * even after a cancelled edit, and secrets written under another key.
 */
#include "accounts/account_dialog_ports.h"
#include "accounts/account_file_format.h"
#include "accounts/account_list_view.h"
#include "accounts/account_lists.h"

#include "platform/secret_protector.h"

#include "tests/unit/platform/temp_folder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

using platform::SecretProtector;

namespace {

// Shown in place of any non-empty secret.
const QString kMask = QStringLiteral("********");
// Kept as raw bytes. The literal is split so that the hex escape does not absorb the digits after
// it.
const std::string kWordPressKind = "WordPress \xCA\xDE\xB0\xBC\xDE\xAE\xDD"
                                   "3.6.1";

// Every field derives from the name, so rows built from different names differ. For example,
// Account("b") has token "tok-b" and secret "sec-b".
TIDRow Account(const std::string& name, const std::string& password = "pw") {
    TIDRow row;
    row.userName = name;
    row.password = password;
    row.accessToken = "tok-" + name;
    row.tokenSecret = "sec-" + name;
    row.note = "note " + name;
    return row;
}

// comments has blanks around it, and the blog edit test still reads it as checked.
SiteRow Site(const std::string& kind, const std::string& title) {
    SiteRow row;
    row.kind = kind;
    row.title = title;
    row.password = "bp";
    row.comments = " 1 ";
    row.videoSize = kVideoSizeSmall;
    return row;
}

// Records each port call as a phrase, so a test can compare the whole sequence. onShow stands in
// for what happens while the dialog is open.
struct FakeTwitterDialog : TwitterAccountDialogPort {
    QStringList calls;
    TIDRow shown;
    std::function<void()> onShow;
    void SetMode(int mode) override { calls << QStringLiteral("mode %1").arg(mode); }
    void SetTitle(const QString& title) override { calls << QStringLiteral("title ") + title; }
    void Dsp_Form() override { calls << QStringLiteral("reset"); }
    void SetFields(const TIDRow& row) override {
        calls << QStringLiteral("fields");
        shown = row;
    }
    void SetTokenBoxesReadOnly(bool readOnly) override {
        calls << (readOnly ? QStringLiteral("tokens read-only") : QStringLiteral("tokens writable"));
    }
    void ShowModal() override {
        calls << QStringLiteral("modal");
        if (onShow)
            onShow();
    }
};

struct FakeBlogDialog : BlogAccountDialogPort {
    QStringList calls;
    BlogDialogFields shown;
    // The captions the edit matches a row's kind against; their order fixes kindIndex.
    QStringList kinds{QStringLiteral("FC2"), QStringLiteral("Seesaa"), QStringLiteral("ライブドア")};
    void SetMode(int mode) override { calls << QStringLiteral("mode %1").arg(mode); }
    void SetTitle(const QString& title) override { calls << QStringLiteral("title ") + title; }
    void dsp_form() override { calls << QStringLiteral("reset"); }
    QStringList KindCaptions() const override { return kinds; }
    void SetFields(const BlogDialogFields& fields) override {
        calls << QStringLiteral("fields");
        shown = fields;
    }
    void checkBlogId() override { calls << QStringLiteral("checkBlogId"); }
    void ShowModal() override { calls << QStringLiteral("modal"); }
};

class AccountListsTest : public ::testing::Test {
  protected:
    TempFolder folder;
    SecretProtector protector{folder / "secret.key"};
    QWidget window;
    // Owned by window through Qt parenting. window is declared earlier, so it exists when these
    // are created and deletes them after lists is destroyed.
    QTreeWidget* sites = new QTreeWidget(&window);
    QTreeWidget* accounts = new QTreeWidget(&window);
    QComboBox* combo = new QComboBox(&window);
    QStringList errors;
    QStringList warnings;
    // Declared last, so every widget and the folder and protector it is given already exist.
    AccountLists lists{
        {sites, accounts, combo},
        folder.path(),
        protector,
        {[this](const QString& m) { errors << m; }, [this](const QString& m) { warnings << m; }}};

    void SetUp() override {
        SetupSiteListView(sites);
        SetupTwitterListView(accounts);
    }

    void LoadAccounts(const std::vector<TIDRow>& rows) {
        // An ASSERT failing here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(WriteTwitterListFile(lists.TwitterListFile(), rows, protector));
        lists.Load_TList();
    }

    void Select(QTreeWidget* list, int row) { list->setCurrentItem(list->topLevelItem(row)); }
};

} // namespace

TEST_F(AccountListsTest, ListsShowTheirColumnsAndMaskSecrets) {
    ASSERT_EQ(sites->columnCount(), 10);
    EXPECT_EQ(sites->headerItem()->text(4), QStringLiteral("パスワード"));
    EXPECT_EQ(sites->headerItem()->text(9), QStringLiteral("動画サイズ"));
    ASSERT_EQ(accounts->columnCount(), 5);
    EXPECT_EQ(accounts->headerItem()->text(3), QStringLiteral("アクセストークンシークレット"));

    // The first name is raw bytes: the list shows it converted, while TIDRowOf still returns the
    // bytes. The second account has an empty password, which is shown empty rather than masked.
    LoadAccounts({Account("\x83\x65\x83\x58\x83\x67"), Account("b", "")});
    ASSERT_EQ(accounts->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = accounts->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("テスト"));
    EXPECT_EQ(first->text(1), kMask);
    EXPECT_EQ(first->text(2), kMask);
    EXPECT_EQ(first->text(3), kMask);
    EXPECT_EQ(first->text(4), QStringLiteral("note ") + QStringLiteral("テスト"));
    EXPECT_EQ(accounts->topLevelItem(1)->text(1), QString());
    EXPECT_EQ(TIDRowOf(first).password, "pw");
    EXPECT_EQ(TIDRowOf(first).tokenSecret, "sec-\x83\x65\x83\x58\x83\x67");
}

TEST_F(AccountListsTest, ListsSelectOneWholeRowAndAreNotEditedInPlace) {
    for (const QTreeWidget* list : {sites, accounts}) {
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(list->rootIsDecorated());
    }
}

TEST_F(AccountListsTest, SiteListSurvivesSaveAndLoad) {
    // Commas, equals signs and quotes inside fields must come back unchanged after save and load.
    SiteRow tricky = Site("FC2", "a,=\"b\"");
    tricky.blogId = "id\",x";
    tricky.note = "n,=m";
    AppendSiteRow(sites, tricky);
    // The kind is raw bytes; column 0 must show the expected caption, and column 9 the small size.
    AppendSiteRow(sites, Site("\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41", "t"));
    ASSERT_TRUE(lists.SaveSiteList());
    sites->clear();
    lists.LoadSiteList();
    ASSERT_EQ(sites->topLevelItemCount(), 2);
    EXPECT_EQ(SiteRowOf(sites->topLevelItem(0)), tricky);
    EXPECT_EQ(sites->topLevelItem(1)->text(0), QStringLiteral("ライブドア"));
    EXPECT_EQ(sites->topLevelItem(1)->text(9), QStringLiteral("小"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(AccountListsTest, ComboKeepsItsIndexNotItsAccount) {
    struct Case {
        int selected;
        int deleted;
        int expectedIndex;
        QString expectedText;
    };
    // Each case holds the selected combo index, the deleted row, and the expected index and text,
    // over accounts a, b and c. Selecting 1 (b) and deleting c keeps index 1 on b, while deleting
    // b keeps index 1, now showing c. Selecting 2 (c) falls back to index 0 after any delete,
    // because only two entries remain.
    const Case cases[] = {
        {1, 2, 1, QStringLiteral("b")}, {1, 1, 1, QStringLiteral("c")}, {2, 0, 0, QStringLiteral("b")},
        {2, 1, 0, QStringLiteral("a")}, {2, 2, 0, QStringLiteral("a")}, {0, 0, 0, QStringLiteral("b")},
    };
    for (const Case& c : cases) {
        // Reloading each round resets the list, the combo and the file to three accounts.
        LoadAccounts({Account("a"), Account("b"), Account("c")});
        combo->setCurrentIndex(c.selected);
        // The spy is created after the index is set, so it counts only changes made by the delete.
        // None are expected, even when the shown text changes.
        QSignalSpy changes(combo, &QComboBox::currentIndexChanged);
        Select(accounts, c.deleted);
        lists.bDeleteClick();
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentIndex(), c.expectedIndex) << c.selected << " " << c.deleted;
        EXPECT_EQ(combo->currentText(), c.expectedText) << c.selected << " " << c.deleted;
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(ReadTwitterListFile(lists.TwitterListFile(), protector).size(), 2u);
    }
}

TEST_F(AccountListsTest, DeletingTheOnlyAccountLeavesTheComboEmpty) {
    LoadAccounts({Account("a")});
    EXPECT_EQ(combo->currentIndex(), 0);
    Select(accounts, 0);
    lists.bDeleteClick();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentIndex(), -1);
    // Deleting the last account still rewrites the file, now empty.
    EXPECT_EQ(ReadAll(lists.TwitterListFile()), "");
}

TEST_F(AccountListsTest, DeleteWithoutSelectionKeepsEveryRow) {
    LoadAccounts({Account("a"), Account("b")});
    AppendSiteRow(sites, Site("FC2", "t"));
    // Neither list has a selection: accounts is cleared here, and the appended site row was never
    // selected.
    accounts->clearSelection();
    lists.bDeleteClick();
    lists.bBDelClick();
    EXPECT_EQ(accounts->topLevelItemCount(), 2);
    EXPECT_EQ(sites->topLevelItemCount(), 1);
}

TEST_F(AccountListsTest, TwitterAddPreparesTheDialogAndSavesWhateverHappened) {
    FakeTwitterDialog dialog;
    // Simulates a row added while the dialog is open; add must then save it and refill the combo.
    dialog.onShow = [&] { AppendTIDRow(accounts, Account("new")); };
    lists.bAddClick(dialog);
    EXPECT_EQ(dialog.calls,
              (QStringList{QStringLiteral("mode 1"), QStringLiteral("title 追加"), QStringLiteral("reset"),
                           QStringLiteral("tokens read-only"), QStringLiteral("modal")}));
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(ReadTwitterListFile(lists.TwitterListFile(), protector), std::vector<TIDRow>{Account("new")});
}

TEST_F(AccountListsTest, TwitterEditCancelledStillRewritesTheFileAndRebuildsTheCombo) {
    FakeTwitterDialog dialog;
    // With nothing selected, edit opens no dialog at all.
    lists.bEditClick(dialog);
    EXPECT_TRUE(dialog.calls.isEmpty());

    LoadAccounts({Account("a"), Account("b")});
    const std::filesystem::path file = lists.TwitterListFile();
    // The file is removed and the combo cleared, so when they come back it proves the edit saved
    // and rebuilt them. The fake dialog itself changed nothing.
    std::filesystem::remove(file);
    combo->clear();
    Select(accounts, 1);
    lists.bEditClick(dialog);
    EXPECT_EQ(dialog.calls,
              (QStringList{QStringLiteral("mode 2"), QStringLiteral("title 編集中"), QStringLiteral("fields"),
                           QStringLiteral("tokens writable"), QStringLiteral("modal")}));
    EXPECT_EQ(dialog.shown, Account("b"));
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(ReadTwitterListFile(file, protector), (std::vector<TIDRow>{Account("a"), Account("b")}));
}

TEST_F(AccountListsTest, BlogButtonsPrepareTheDialogAndSave) {
    FakeBlogDialog dialog;
    lists.bBEditClick(dialog);
    EXPECT_TRUE(dialog.calls.isEmpty());

    lists.bBAddClick(dialog);
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("mode 1"), QStringLiteral("title ブログ新規追加"),
                                         QStringLiteral("reset"), QStringLiteral("modal")}));
    // Add saves the site list even though no row was added.
    EXPECT_TRUE(std::filesystem::exists(lists.SiteListFile()));

    // The kind has blanks around raw bytes, yet the edit must still match it to caption index 2.
    // The " 1 " comments field must still show as checked.
    AppendSiteRow(sites, Site(" \x83\x89\x83\x43\x83\x75\x83\x68\x83\x41 ", "t"));
    AppendSiteRow(sites, Site(kWordPressKind, "w"));
    dialog.calls.clear();
    Select(sites, 0);
    lists.bBEditClick(dialog);
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("mode 2"), QStringLiteral("title ブログ修正"),
                                         QStringLiteral("fields"), QStringLiteral("checkBlogId"),
                                         QStringLiteral("modal")}));
    EXPECT_EQ(dialog.shown.kindIndex, 2);
    EXPECT_TRUE(dialog.shown.comments);
    EXPECT_FALSE(dialog.shown.trackbacks);
    EXPECT_FALSE(dialog.shown.largeVideo);
    EXPECT_EQ(dialog.shown.row.password, "bp");

    // A kind that is not among the captions gives index 0.
    Select(sites, 1);
    lists.bBEditClick(dialog);
    EXPECT_EQ(dialog.shown.kindIndex, 0);
    EXPECT_EQ(ReadSiteListFile(lists.SiteListFile(), protector).size(), 2u);

    // Row 1 is still current, so the delete removes it and saves, which leaves one row in the
    // file.
    lists.bBDelClick();
    EXPECT_EQ(ReadSiteListFile(lists.SiteListFile(), protector).size(), 1u);
}

TEST_F(AccountListsTest, UnreadableSecretsWarnOnceAndSurviveEditsOfOtherFields) {
    TempFolder otherUser;
    SecretProtector otherKey(otherUser / "secret.key");
    // Both files are written with another folder's key, which this fixture's protector cannot
    // read.
    ASSERT_TRUE(WriteTwitterListFile(lists.TwitterListFile(), {Account("a")}, otherKey));
    ASSERT_TRUE(WriteSiteListFile(lists.SiteListFile(), {Site("FC2", "t")}, otherKey));

    // This user has no key yet: the first one is made only with the user's consent.
    int asked = 0;
    // Consent is granted only on the first request, and asked counts how many requests were made.
    protector.setKeyCreationConsent([&asked] { return ++asked == 1; });
    lists.LoadSiteList();
    lists.Load_TList();
    lists.Load_TList();
    // Three loads produce one warning, so the unreadable secrets are reported only once.
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(accounts->topLevelItem(0)->text(1), QString());

    // The edit clears the password and every unreadable field and types a new access token. The
    // saved file must still hold the old password and secret under the other key. The typed token
    // is stored under this user's key.
    TIDRow edited = TIDRowOf(accounts->topLevelItem(0));
    edited.userName = "renamed";
    edited.password.clear();
    edited.accessToken = "typed";
    edited.unreadablePassword.clear();
    edited.unreadableAccessToken.clear();
    edited.unreadableTokenSecret.clear();
    WriteEditedTIDRow(accounts->topLevelItem(0), edited);
    ASSERT_TRUE(lists.Save_TList());
    ASSERT_TRUE(lists.SaveSiteList());

    const TIDRow back = ReadTwitterListFile(lists.TwitterListFile(), otherKey)[0];
    EXPECT_EQ(back.userName, "renamed");
    EXPECT_EQ(back.password, "pw");
    EXPECT_EQ(back.tokenSecret, "sec-a");
    EXPECT_EQ(back.accessToken, "");
    EXPECT_EQ(ReadTwitterListFile(lists.TwitterListFile(), protector)[0].accessToken, "typed");
    EXPECT_EQ(ReadSiteListFile(lists.SiteListFile(), otherKey)[0].password, "bp");
    EXPECT_EQ(asked, 1);
}

TEST_F(AccountListsTest, AMissingEtcFolderIsReported) {
    // Points at a folder that does not exist and gives no warning sink. Saving must fail, report
    // the full file path once, and leave the rows in place.
    AccountLists elsewhere({sites, accounts, combo}, folder / "missing", protector,
                           {[this](const QString& m) { errors << m; }, {}});
    AppendTIDRow(accounts, Account("a"));
    EXPECT_FALSE(elsewhere.Save_TList());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("ファイルを保存できませんでした: ") +
                             QString::fromStdString((folder / "missing" / "taccounts.dat").string()));
    EXPECT_EQ(accounts->topLevelItemCount(), 1);
}

TEST_F(AccountListsTest, BrowseButtonFocusesItsMemoBeforeTheListOpens) {
    auto* memo1 = new QLineEdit(&window);
    auto* memo2 = new QLineEdit(&window);
    window.show();
    QWidget* focusedWhenShown = nullptr;
    // The callback stands in for opening the list and records which widget had focus at that
    // moment.
    bSansyoClick(memo2, [&] { focusedWhenShown = window.focusWidget(); });
    EXPECT_EQ(focusedWhenShown, memo2);
    bSansyoClick(memo1, [&] { focusedWhenShown = window.focusWidget(); });
    EXPECT_EQ(focusedWhenShown, memo1);
}

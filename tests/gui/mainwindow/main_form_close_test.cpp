/*
 * Tests for how the main window closes and starts again over the fixture's own program and config
 * folders. Each test starts a form, changes its widgets or seeds files under etc, closes it, and
 * then reads the files back. Often a second start then shows that the values return. The files are
 * checked for Shift-JIS text with CRLF line ends, for passwords and secrets kept out of clear
 * text, for owner-only permissions, and for links that are written through. They also cover the
 * single report of characters Shift-JIS cannot hold, the order and cut of the category list, a
 * close refused during a run, and keys written by other parts of the program.
 */
#include "tests/gui/main_fixture.h"

#include "accounts/account_list_view.h"
#include "platform/ini_file.h"
#include "platform/secret_protector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

using MainWindowClose = MainWindowFixture;

TEST_F(MainWindowClose, CloseWritesTheFilesAndTheNextStartReadsThemBack) {
    Start();
    form->chkAuto->setChecked(true);
    form->eSvNM->setText(QStringLiteral("サーバ"));
    form->ePhpPass->setText(QStringLiteral("php-secret"));
    form->chkFreeRdm2->setChecked(true);
    form->memFree1->setPlainText(QStringLiteral("<p>上</p>\n<p>two</p>"));
    form->eCateWord->setEditText(QStringLiteral("日記"));
    SiteRow site;
    site.kind = "FC2";
    site.title = "t,=\"q\"";
    site.password = "blog-secret";
    AppendSiteRow(form->LvSiteItiran, site);
    CloseAndEnd();

    // The memo is written in Shift-JIS with each line ending in CRLF, including a CRLF added after
    // the last line. Memo 2 was never filled, so its file is empty.
    EXPECT_EQ(ReadAll(Etc("free1.dat")), "<p>\x8F\xE3</p>\r\n<p>two</p>\r\n");
    EXPECT_EQ(ReadAll(Etc("free2.dat")), "");
    EXPECT_EQ(ReadAll(Etc("category.lst")), "\x93\xFA\x8B\x4C\r\n");
    const std::string config = ReadAll(Etc("config.ini"));
    EXPECT_NE(config.find("AUTO=1\r\n"), std::string::npos);
    EXPECT_NE(config.find("SVNM=\x83\x54\x81\x5B\x83\x6F\r\n"), std::string::npos);
    EXPECT_NE(config.find("FREERDM2=1\r\n"), std::string::npos);
    EXPECT_NE(config.find("IDINDEX=-1\r\n"), std::string::npos);
    // Neither password appears in the files, yet the second start shows both again, so they are
    // stored only in protected form.
    EXPECT_EQ(config.find("php-secret"), std::string::npos);
    EXPECT_EQ(ReadAll(Etc("bloglist.dat")).find("blog-secret"), std::string::npos);

    Start();
    EXPECT_TRUE(form->chkAuto->isChecked());
    EXPECT_EQ(form->eSvNM->text(), QStringLiteral("サーバ"));
    EXPECT_EQ(form->ePhpPass->text(), QStringLiteral("php-secret"));
    EXPECT_TRUE(form->chkFreeRdm2->isChecked());
    // The text comes back with a trailing newline, because the file written at close ends in CRLF.
    EXPECT_EQ(form->memFree1->toPlainText(), QStringLiteral("<p>上</p>\n<p>two</p>\n"));
    ASSERT_EQ(form->eCateWord->count(), 1);
    EXPECT_EQ(form->eCateWord->itemText(0), QStringLiteral("日記"));
    ASSERT_EQ(form->LvSiteItiran->topLevelItemCount(), 1);
    EXPECT_EQ(SiteRowOf(form->LvSiteItiran->topLevelItem(0)).title, "t,=\"q\"");
    EXPECT_EQ(SiteRowOf(form->LvSiteItiran->topLevelItem(0)).password, "blog-secret");
    EXPECT_TRUE(messages.isEmpty());
}

// What the program keeps in its folder (accounts, texts, the posted log) is no one else's to read.
TEST_F(MainWindowClose, TheFoldersAndFilesItMakesAreTheUsersAlone) {
    // A permissive umask is set so that the modes checked below come from the program itself and
    // not from the test process. The old umask is put back right after the close.
    const mode_t umask = ::umask(022);
    Start();
    form->memFree1->setPlainText(QStringLiteral("text"));
    CloseAndEnd();
    ::umask(umask);

    for (const char* folder : {"etc", "tweet", "data", "preview"})
        EXPECT_EQ(std::filesystem::status(program.path() / folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
    for (const auto& file : std::filesystem::directory_iterator(program.path() / "etc"))
        EXPECT_EQ(file.status().permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file.path();
    EXPECT_TRUE(std::filesystem::exists(Etc("free1.dat")));
}

// The consumer secret of an older config.ini, in clear, is read as it is and kept protected from the
// first close on.
TEST_F(MainWindowClose, TheConsumerSecretIsProtectedAtTheFirstClose) {
    // An older config.ini holding the consumer secret in clear text is read as it is. After the
    // first close the clear text is gone from the file, and the next start still reads the same
    // secret.
    WriteEtc("config.ini", "[SERVICES]\r\nOAUTH_CONSUMER_KEY=ck\r\nOAUTH_CONSUMER_SECRET=consumer-secret\r\n");
    Start();
    EXPECT_EQ(form->Services.oauthConsumerSecret, "consumer-secret");
    CloseAndEnd();

    EXPECT_EQ(ReadAll(Etc("config.ini")).find("consumer-secret"), std::string::npos);
    Start();
    EXPECT_EQ(form->Services.oauthConsumerSecret, "consumer-secret");
    EXPECT_EQ(form->Services.oauthConsumerKey, "ck");
    EXPECT_TRUE(messages.isEmpty());
}

// A data file that is a link (to a synchronised folder, say) stays one: the close writes its target, whose
// old text with a password in clear is replaced, not left behind.
TEST_F(MainWindowClose, ADataFileThatIsALinkIsWrittenThrough) {
    const std::filesystem::path elsewhere = program.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    WriteAll(elsewhere / "accounts.dat", "\"alice\",\"clear-password\",\"\",\"\",\"\"\r\n");
    ::chmod((elsewhere / "accounts.dat").c_str(), 0640);
    std::filesystem::create_directories(program.path() / "etc");
    std::filesystem::create_symlink("../elsewhere/accounts.dat", Etc("taccounts.dat"));
    Start();
    ASSERT_EQ(form->LvTIDItiran->topLevelItemCount(), 1);
    CloseAndEnd();

    EXPECT_TRUE(std::filesystem::is_symlink(Etc("taccounts.dat")));
    const std::string target = ReadAll(elsewhere / "accounts.dat");
    EXPECT_EQ(target.find("clear-password"), std::string::npos) << target;
    EXPECT_EQ(target.rfind("\"alice\",", 0), 0u) << target;
    EXPECT_EQ(std::filesystem::status(elsewhere / "accounts.dat").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // The target folder still holds exactly one entry, so the write-through leaves no second file
    // behind there.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(elsewhere), std::filesystem::directory_iterator()),
        1);
    Start();
    ASSERT_EQ(form->LvTIDItiran->topLevelItemCount(), 1);
    // The password is no longer in clear text in the target, but it reads back unchanged.
    EXPECT_EQ(TIDRowOf(form->LvTIDItiran->topLevelItem(0)).password, "clear-password");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// Characters code page 932 cannot hold are still written as "?", but the close says in which fields.
TEST_F(MainWindowClose, CharactersTheFilesCannotHoldAreToldByField) {
    Start();
    // Each character Shift-JIS cannot hold becomes a single "?", even one outside the basic plane.
    // So "price €5 ✓ 😀 한" is written as "price ?5 ? ? ?".
    form->memFree1->setPlainText(QStringLiteral("price €5 ✓ 😀 한"));
    form->memFree2->setPlainText(QStringLiteral("<p>下</p>"));
    form->eCateWord->setEditText(QStringLiteral("猫😀"));
    form->eSvNM->setText(QStringLiteral("server€"));
    form->ePhpPass->setText(QStringLiteral("pass✓"));
    CloseAndEnd();

    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    // There is one message for the whole close, listing each affected field with its characters.
    // The password field is named without them, so its text is not shown.
    EXPECT_EQ(messages[0],
              QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:\n"
                             "ブログカテゴリ (😀)\n短縮サーバー名 (€)\n短縮スクリプトのパスワード\n"
                             "記事上部フリースペース (€✓😀한)"));
    EXPECT_EQ(ReadAll(Etc("free1.dat")), "price ?5 ? ? ?\r\n");
    EXPECT_EQ(ReadAll(Etc("free2.dat")), "<p>\x89\xBA</p>\r\n");
}

TEST_F(MainWindowClose, UsedCategoryWordMovesToTheFront) {
    WriteEtc("category.lst", "A\r\nB\r\nC\r\n");
    Start();
    form->eCateWord->setEditText(QStringLiteral("B"));
    // Closing without destroying the form is enough to write the list. The used word moves to the
    // front and stays as the current text.
    form->close();
    EXPECT_EQ(ReadAll(Etc("category.lst")), "B\r\nA\r\nC\r\n");
    EXPECT_EQ(form->eCateWord->currentText(), QStringLiteral("B"));
}

// The file is seeded with 22 words, one per LF-ended line. With the category text empty, the close
// writes the list back as the first 20 words with CRLF line ends.
TEST_F(MainWindowClose, EmptyCategoryTextWritesTheListBackCutToTwenty) {
    std::string words;
    for (int i = 1; i <= 22; ++i)
        words += "w" + std::to_string(i) + "\n";
    WriteEtc("category.lst", words);
    Start();
    EXPECT_EQ(form->eCateWord->count(), 22);
    form->close();
    std::string expected;
    for (int i = 1; i <= 20; ++i)
        expected += "w" + std::to_string(i) + "\r\n";
    EXPECT_EQ(ReadAll(Etc("category.lst")), expected);
}

TEST_F(MainWindowClose, ClosingDuringARunIsRefused) {
    WriteEtc("category.lst", "A\n");
    Start();
    form->show();
    // With the run buttons disabled, as during a run, the window refuses to close and the End
    // button does nothing. The category file keeps its old bytes.
    form->bEnd->setEnabled(false);
    form->b1->setEnabled(false);
    form->eCateWord->setEditText(QStringLiteral("B"));
    EXPECT_FALSE(form->close());
    form->bEndClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ReadAll(Etc("category.lst")), "A\n");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowClose, EndButtonClosesTheWindow) {
    Start();
    form->show();
    bool closed = false;
    QObject::connect(form.get(), &TfrmMain::closed, [&closed] { closed = true; });
    QTest::mouseClick(form->bEnd, Qt::LeftButton);
    // The End button goes through the normal close: it emits closed, hides the window and writes
    // the category list.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(std::filesystem::exists(Etc("category.lst")));
}

TEST_F(MainWindowClose, TopPageKeepsStillWhileARunWorks) {
    Start();
    form->show();
    QTabBar* tabs = form->PageControl1->tabBar();
    // While b1 is disabled, clicking another top-level tab leaves the first page shown. Once b1 is
    // enabled again, the same click switches pages.
    form->b1->setEnabled(false);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    form->b1->setEnabled(true);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
}

TEST_F(MainWindowClose, KeysOfOtherPartsSurvive) {
    WriteEtc("config.ini", "[CONFIG]\r\nINTERVAL=7\r\nCHKSEL_Y=1\r\nVER=274\r\n[SERVICES]\r\nDAILYMOTION="
                           "http://dm.localhost:1\r\n");
    Start();
    EXPECT_EQ(form->Services.dailymotion, "http://dm.localhost:1");
    CloseAndEnd();
    platform::IniFile ini(Etc("config.ini"));
    EXPECT_EQ(ini.ReadInteger("CONFIG", "INTERVAL", 0), 7);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "CHKSEL_Y", 0), 1);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "VER", 0), 274);
    EXPECT_EQ(ini.ReadString("SERVICES", "DAILYMOTION", ""), "http://dm.localhost:1");
    // Keys written by other parts of the program survive the close, and the window adds its own
    // keys beside them, such as FREERDM2.
    EXPECT_TRUE(ini.ValueExists("CONFIG", "FREERDM2"));
}

TEST_F(MainWindowClose, UnreadablePasswordWarnsOnceAndIsKept) {
    // The password is protected under another key file, so this start cannot read it. The field
    // stays empty, one warning is shown, and the close writes the stored value back untouched
    // instead of an empty one.
    platform::SecretProtector otherUser(program / "other.key");
    const std::string stored = *otherUser.protect("theirs");
    WriteEtc("config.ini", "[CONFIG]\r\nPHPPASS=" + stored + "\r\n");
    Start();
    EXPECT_TRUE(form->ePhpPass->text().isEmpty());
    EXPECT_EQ(messages.size(), 1);
    CloseAndEnd();
    EXPECT_EQ(platform::IniFile(Etc("config.ini")).ReadString("CONFIG", "PHPPASS", ""), stored);
}

TEST_F(MainWindowClose, FreeSpaceFileThatCannotBeWrittenIsReported) {
    Start();
    // A folder stands where free2.dat should be, so writing that file fails. The message names the
    // file, while free1.dat is still written.
    std::filesystem::create_directory(Etc("free2.dat"));
    form->memFree2->setPlainText(QStringLiteral("x"));
    CloseAndEnd();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("free2.dat"))) << messages[0].toStdString();
    EXPECT_EQ(ReadAll(Etc("free1.dat")), "");
}

} // namespace

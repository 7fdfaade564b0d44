/*
 * Tests what the main window tells the user, and what it stores on close, when the key that
 * protects stored secrets is missing, unusable or cannot be made. SecretKeyMissing protects a
 * script password and an account file with a fresh key. It records their stored bytes and the key,
 * then deletes the key file. Message boxes go to a handler that sorts questions from other
 * messages. Each test starts the window, checks what the user is told, and compares the files
 * after closing with the recorded bytes.
 */
#include "tests/gui/main_fixture.h"

#include "accounts/account_file_format.h"
#include "platform/ini_file.h"
#include "platform/secret_protector.h"
#include "tests/unit/platform/thread_limits.h"

#include <QCheckBox>
#include <QLineEdit>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using widgets::msgbox::Kind;

namespace {

// Secrets stored under the user's key, then the key taken away: what a user sees whose key file went
// missing, could not be read or was damaged.
class SecretKeyMissing : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Every question is answered with agree, so a test sets agree before Start to consent to a
        // new key; other boxes are simply acknowledged.
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            (message.kind == Kind::Question ? questions : messages) << message.text;
            return message.kind == Kind::Question ? agree : true;
        });
        // The key this protector uses is copied into savedKey only after both files are written,
        // and then deleted, so a test can restore it and reopen the stored forms.
        platform::SecretProtector original(KeyFile());
        TIDRow account;
        account.userName = "alice";
        account.password = "pw";
        account.accessToken = "tok";
        account.tokenSecret = "sec";
        WriteEtc("config.ini", "[CONFIG]\r\nPHPPASS=" + *original.protect("script pass") + "\r\n");
        ASSERT_TRUE(WriteTwitterListFile(Etc("taccounts.dat"), {account}, original));
        storedAccounts = ReadAll(Etc("taccounts.dat"));
        storedPass = StoredPass();
        savedKey = ReadAll(KeyFile());
        fs::remove(KeyFile());
    }

    fs::path KeyFile() const { return config / "secret.key"; }
    std::string StoredPass() const {
        return platform::IniFile(Etc("config.ini")).ReadString("CONFIG", "PHPPASS", "");
    }

    // The user types a new script password, so the close has a secret to protect.
    void TypeNewPassAndEnd() {
        // ePhpPass starts empty because the stored password cannot be opened; typing text gives
        // the close a secret that needs a key.
        form->ePhpPass->setText(QStringLiteral("new pass"));
        CloseAndEnd();
    }

    bool agree = false;
    QStringList questions;
    std::string storedAccounts;
    std::string storedPass;
    std::string savedKey;
};

// A user without a key and without stored secrets, as at the first start.
class SecretKeyNotMade : public MainWindowFixture {};

} // namespace

// Where no key can be made, the close says why (not that a key went missing) and stores no secret in
// clear.
TEST_F(SecretKeyNotMade, TheCloseTellsWhyTheKeyCannotBeMadeAndStoresNoSecret) {
    Start();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    form->ePhpPass->setText(QStringLiteral("new pass"));
    // Without write permission on the config folder, secret.key cannot be created; permission is
    // restored afterwards so the folder can be cleaned up.
    fs::permissions(config.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        NoPermissionOverride asAnOrdinaryUser;
        CloseAndEnd();
    }
    fs::permissions(config.path(), fs::perms::owner_all);

    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\n鍵ファイルを作れません: %1 (アクセスが拒否されました)")
                                         .arg(QString::fromStdString((config / "secret.key").string()))))
        << messages[0].toStdString();
    EXPECT_FALSE(fs::exists(config / "secret.key"));
    // The typed password must not appear anywhere in config.ini, in clear or otherwise.
    EXPECT_EQ(ReadAll(Etc("config.ini")).find("new pass"), std::string::npos);
}

TEST_F(SecretKeyMissing, UserIsToldOnceWhyAndNoKeyIsMadeWithoutConsent) {
    Start();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("鍵ファイルがありません")))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QString::fromStdString(KeyFile().string())));
    EXPECT_TRUE(form->ePhpPass->text().isEmpty());
    TypeNewPassAndEnd();

    // Refusing the single question means no key is made, and both files keep exactly the bytes
    // recorded in SetUp.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(fs::exists(KeyFile()));
    EXPECT_EQ(ReadAll(Etc("taccounts.dat")), storedAccounts);
    EXPECT_EQ(StoredPass(), storedPass);
    // The old key coming back opens everything again.
    WritePrivate(KeyFile(), savedKey);
    platform::SecretProtector restored(KeyFile());
    EXPECT_EQ(restored.unprotect(StoredPass()).value, "script pass");
    EXPECT_EQ(ReadTwitterListFile(Etc("taccounts.dat"), restored).at(0).accessToken, "tok");
}

TEST_F(SecretKeyMissing, WithConsentANewKeyProtectsWhatIsTypedAndTheStoredFormsStay) {
    agree = true;
    Start();
    TypeNewPassAndEnd();

    EXPECT_EQ(questions.size(), 1);
    ASSERT_TRUE(fs::exists(KeyFile()));
    // The new key protects only the newly typed password; the accounts file, with nothing typed
    // for it, keeps its old protected bytes.
    EXPECT_EQ(platform::SecretProtector(KeyFile()).unprotect(StoredPass()).value, "new pass");
    EXPECT_EQ(ReadAll(Etc("taccounts.dat")), storedAccounts);
}

TEST_F(SecretKeyMissing, NothingTypedAsksNothingAndWritesTheStoredFormsBack) {
    Start();
    CloseAndEnd();

    // With no new secret there is nothing to protect, so no question is asked and the stored forms
    // are written back unchanged.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(fs::exists(KeyFile()));
    EXPECT_EQ(ReadAll(Etc("taccounts.dat")), storedAccounts);
    EXPECT_EQ(StoredPass(), storedPass);
}

TEST_F(SecretKeyMissing, UnusableKeyIsNamedWithWhatIsWrongAndLeftAlone) {
    // Each case damages the key in one way and gives the text the user should see: a file too
    // short, a file others can read, or a directory in its place.
    struct Case {
        std::function<void(const fs::path&)> make;
        QString told;
    } cases[] = {
        {[](const fs::path& key) { WritePrivate(key, "short"); }, QStringLiteral("鍵ファイルが壊れています")},
        {[this](const fs::path& key) {
             WriteAll(key, savedKey);
             fs::permissions(key, fs::perms(0644));
         },
         QStringLiteral("鍵ファイルを安全に使えません: %1 (ほかのユーザーも読めます)")
             .arg(QString::fromStdString(KeyFile().string()))},
        {[](const fs::path& key) { fs::create_directory(key); }, QStringLiteral("鍵ファイルを読めません")},
    };
    for (const auto& c : cases) {
        fs::remove_all(KeyFile());
        c.make(KeyFile());
        messages.clear();
        // Each case runs once with stored secrets and once after deleting both files, so the key
        // is named either way; the account file is rewritten after each case.
        for (const bool secretsStored : {true, false}) {
            SCOPED_TRACE(c.told.toStdString() + (secretsStored ? " with secrets" : " without secrets"));
            if (!secretsStored) {
                fs::remove(Etc("taccounts.dat"));
                fs::remove(Etc("config.ini"));
            }
            messages.clear();
            Start();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.front().contains(c.told)) << messages.front().toStdString();
            EXPECT_TRUE(messages.front().contains(QString::fromStdString(KeyFile().string())));
            // Resetting the form ends this window, so the next Start builds a fresh one.
            form.reset();
        }
        EXPECT_TRUE(questions.isEmpty());
        WriteAll(Etc("taccounts.dat"), storedAccounts);
    }
    // The last case's directory is still there: the window never removes or replaces an unusable
    // key.
    EXPECT_TRUE(fs::is_directory(KeyFile()));
}

// Account files of an older version hold their secrets in clear, and the key cannot be used: the close
// cannot protect them, says that the key is why, and still saves every setting that holds no secret.
TEST_F(SecretKeyMissing, SavesRefusedBecauseOfTheKeyNameItAndKeepTheOtherSettings) {
    fs::create_directory(KeyFile());
    WriteEtc("taccounts.dat", "\"alice\",\"pw\",\"tok\",\"sec\",\"\"\r\n");
    WriteEtc("config.ini", "[CONFIG]\r\nAUTO=0\r\nIDINDEX=0\r\nPHPPASS=clear\r\nSVNM=old\r\n");
    Start();
    // Messages from the start are dropped, so only the close's message is checked.
    messages.clear();
    form->chkAuto->setChecked(true);
    form->eSvNM->setText(QStringLiteral("new"));
    CloseAndEnd();

    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\n鍵ファイルを読めません: %1 (通常のファイルではありません)")
                                         .arg(QString::fromStdString(KeyFile().string()))))
        << messages[0].toStdString();
    EXPECT_EQ(messages[0].indexOf(QStringLiteral("directory"), 0, Qt::CaseInsensitive), -1);
    const std::string config = ReadAll(Etc("config.ini"));
    EXPECT_NE(config.find("AUTO=1\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("SVNM=new\r\n"), std::string::npos) << config;
    // Settings without secrets take their new values, while the clear password line stays exactly
    // as it was.
    EXPECT_NE(config.find("PHPPASS=clear\r\n"), std::string::npos) << config;
}

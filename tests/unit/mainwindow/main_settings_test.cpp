/*
 * Checks how the main window's [CONFIG] settings are read from and written to an ini file, with
 * the PHPPASS password passed through a SecretProtector whose key file sits in the same temporary
 * folder. Reading never creates the file. Writing puts its keys in a fixed order and leaves keys
 * it does not own where they are. A stored password never appears in clear, and one that cannot be
 * unprotected is carried aside so that a save does not lose it.
 */
#include "mainwindow/main_settings.h"

#include "platform/ini_file.h"
#include "platform/secret_protector.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// Each test gets a fresh folder, so the ini file and the key file start out missing. File returns
// the raw bytes, to check what actually reached disk.
class MainSettingsFile : public ::testing::Test {
  protected:
    TempFolder folder;
    platform::IniFile ini{folder / "config.ini"};
    platform::SecretProtector protector{folder / "secret.key"};

    std::string File() const { return ReadAll(folder / "config.ini"); }
};

TEST_F(MainSettingsFile, MissingFileGivesDefaults) {
    const MainSettings s = ReadMainSettings(ini, protector);
    EXPECT_EQ(s.IDINDEX, 0);
    EXPECT_FALSE(s.AUTO);
    EXPECT_EQ(s.SYOKAIID_MZ, "");
    EXPECT_EQ(s.PHPPASS, "");
    EXPECT_FALSE(s.TANURL || s.MV_Y_DESC || s.FREERDM1 || s.FREERDM2);
    EXPECT_FALSE(std::filesystem::exists(folder / "config.ini"));
}

// Values follow the integer reading of the profile functions. "yes" is not a number and reads as
// 0, so it is false; any nonzero number, such as 2 or -1, is true.
TEST_F(MainSettingsFile, IntegersAndBooleansReadAsTheProfileFunctionsDo) {
    WriteAll(folder / "config.ini",
             "[CONFIG]\r\nAUTO=yes\r\nTANURL=2\r\nMV_Y_DESC=0\r\nIDINDEX=5\r\nFREERDM1=-1\r\n");
    const MainSettings s = ReadMainSettings(ini, protector);
    EXPECT_FALSE(s.AUTO);
    EXPECT_TRUE(s.TANURL);
    EXPECT_FALSE(s.MV_Y_DESC);
    EXPECT_TRUE(s.FREERDM1);
    EXPECT_EQ(s.IDINDEX, 5);
}

TEST_F(MainSettingsFile, WritesKeysInOrderAndReadsThemBack) {
    MainSettings s;
    s.IDINDEX = -1;
    s.AUTO = true;
    s.SYOKAIID_MZ = "ref\x83\x65";
    s.SVNM = "server";
    s.PHPURL = "http://short.localhost/app/";
    s.PHPPASS = "p@ss word";
    s.FREERDM2 = true;
    ASSERT_TRUE(WriteMainSettings(ini, s, protector));
    // Booleans are written as 1. IDINDEX comes first, then AUTO, then SYOKAIID_MZ.
    EXPECT_EQ(File().substr(0, 40), "[CONFIG]\r\nIDINDEX=-1\r\nAUTO=1\r\nSYOKAIID_M");
    const MainSettings back = ReadMainSettings(ini, protector);
    EXPECT_EQ(back.IDINDEX, -1);
    EXPECT_TRUE(back.AUTO);
    EXPECT_EQ(back.SYOKAIID_MZ, s.SYOKAIID_MZ);
    EXPECT_EQ(back.SVNM, "server");
    EXPECT_EQ(back.PHPURL, s.PHPURL);
    EXPECT_EQ(back.PHPPASS, "p@ss word");
    EXPECT_TRUE(back.FREERDM2);
    EXPECT_FALSE(back.FREERDM1);
}

TEST_F(MainSettingsFile, PasswordIsStoredProtected) {
    MainSettings s;
    s.PHPPASS = "secret-pass";
    ASSERT_TRUE(WriteMainSettings(ini, s, protector));
    EXPECT_EQ(File().find("secret-pass"), std::string::npos);
    EXPECT_TRUE(platform::SecretProtector::IsProtected(ini.ReadString("CONFIG", "PHPPASS", "")));
}

TEST_F(MainSettingsFile, PlainPasswordOfAnOlderVersionIsReadAndWrittenProtected) {
    WriteAll(folder / "config.ini", "[CONFIG]\r\nPHPPASS=oldplain\r\n");
    const MainSettings s = ReadMainSettings(ini, protector);
    EXPECT_EQ(s.PHPPASS, "oldplain");
    ASSERT_TRUE(WriteMainSettings(ini, s, protector));
    EXPECT_EQ(File().find("oldplain"), std::string::npos);
    EXPECT_EQ(ReadMainSettings(ini, protector).PHPPASS, "oldplain");
}

// Read with a key that did not protect it, the password comes back empty and its stored text is
// kept in unreadablePhpPass. A save that leaves PHPPASS empty writes that text back unchanged;
// only a newly typed password replaces it.
TEST_F(MainSettingsFile, UnreadablePasswordReadsEmptyAndIsKeptUntilEdited) {
    platform::SecretProtector otherUser{folder / "other.key"};
    const std::string stored = *otherUser.protect("theirs");
    WriteAll(folder / "config.ini", "[CONFIG]\r\nPHPPASS=" + stored + "\r\n");
    MainSettings s = ReadMainSettings(ini, protector);
    EXPECT_EQ(s.PHPPASS, "");
    EXPECT_EQ(s.unreadablePhpPass, stored);

    ASSERT_TRUE(WriteMainSettings(ini, s, protector));
    EXPECT_EQ(ini.ReadString("CONFIG", "PHPPASS", ""), stored);

    s.PHPPASS = "typed anew";
    // This user has no key of its own yet: the first one is made once the user agrees.
    protector.setKeyCreationConsent([] { return true; });
    ASSERT_TRUE(WriteMainSettings(ini, s, protector));
    EXPECT_EQ(ReadMainSettings(ini, protector).PHPPASS, "typed anew");
}

TEST_F(MainSettingsFile, KeysOfOtherPartsAndSectionsSurvive) {
    WriteAll(folder / "config.ini", "[SERVICES]\r\nTWITTER_API=http://api.localhost:1\r\n"
                                    "[CONFIG]\r\nINTERVAL=3\r\nAUTO=0\r\nVER=274\r\nSKIPNIGHT=1\r\n");
    MainSettings s;
    s.AUTO = true;
    ASSERT_TRUE(WriteMainSettings(ini, s, protector));
    EXPECT_EQ(ini.ReadString("SERVICES", "TWITTER_API", ""), "http://api.localhost:1");
    EXPECT_EQ(ini.ReadInteger("CONFIG", "INTERVAL", 0), 3);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "VER", 0), 274);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "SKIPNIGHT", 0), 1);
    EXPECT_TRUE(ini.ReadBool("CONFIG", "AUTO", false));
    // AUTO is rewritten where it already stood. "INTERVAL=3\r\n" is 12 bytes, so AUTO=1 starts
    // right after it instead of being moved to the end.
    EXPECT_EQ(File().find("AUTO=1"), File().find("INTERVAL=3") + 12);
}

} // namespace

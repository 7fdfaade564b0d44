/*
 * Exercises IniFile on real files in a temporary folder. Reads fall back to defaults for a missing
 * file, section or key. Each successful write rewrites the whole file with CRLF line ends, keeping
 * other lines, comments and the file's own spelling of names. Section and key names compare with
 * ASCII case folding only, so Shift-JIS trail bytes are never folded. Writes whose names or values
 * would break the line format are refused without touching the file.
 */
#include "platform/ini_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::IniFile;

TEST(IniFile, MissingFileReadsDefaultsAndIsCreatedByTheFirstWrite) {
    TempFolder folder;
    IniFile ini(folder / "config.ini");
    EXPECT_EQ(ini.ReadString("CONFIG", "SVNM", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("CONFIG", "IDINDEX", 7), 7);
    EXPECT_TRUE(ini.ReadBool("CONFIG", "AUTO", true));
    EXPECT_FALSE(ini.ValueExists("CONFIG", "SVNM"));
    // Reading never creates the file.
    EXPECT_FALSE(fs::exists(folder / "config.ini"));

    EXPECT_TRUE(ini.WriteString("CONFIG", "SVNM", "server"));
    EXPECT_EQ(ReadAll(folder / "config.ini"), "[CONFIG]\r\nSVNM=server\r\n");
}

TEST(IniFile, WritingOneKeyKeepsEverythingElseInPlace) {
    TempFolder folder;
    // The input mixes LF, a lone CR and CRLF, and lacks a final line end; the expected output
    // shows each one read as a line end and rewritten as CRLF.
    WriteAll(folder / "config.ini", "; written by hand\n"
                                    "[CONFIG]\n"
                                    "INTERVAL=30\n"
                                    "IDINDEX=1\n"
                                    "VER=120\r"
                                    "\r\n"
                                    "[OTHER]\r\n"
                                    "KEY=other");
    IniFile ini(folder / "config.ini");
    // Lower-case names find the existing [CONFIG] and IDINDEX, and the file keeps its own spelling
    // of both.
    EXPECT_TRUE(ini.WriteInteger("config", "idindex", -1));
    // A new key goes after the last key of its section, before the blank line that separates it
    // from [OTHER].
    EXPECT_TRUE(ini.WriteBool("CONFIG", "AUTO", true));
    // A new section is appended at the end of the file, after a blank line.
    EXPECT_TRUE(ini.WriteString("NEW", "A", "b"));
    EXPECT_EQ(ReadAll(folder / "config.ini"), "; written by hand\r\n"
                                              "[CONFIG]\r\n"
                                              "INTERVAL=30\r\n"
                                              "IDINDEX=-1\r\n"
                                              "VER=120\r\n"
                                              "AUTO=1\r\n"
                                              "\r\n"
                                              "[OTHER]\r\n"
                                              "KEY=other\r\n"
                                              "\r\n"
                                              "[NEW]\r\n"
                                              "A=b\r\n");
}

// A write replaces the file and waits for the disk; a start writes values that seldom change. A
// replaced file leaves a second name of the old one behind.
TEST(IniFile, WritingTheStoredValueAgainLeavesTheFileAlone) {
    TempFolder folder;
    const fs::path file = folder / "config.ini";
    IniFile ini(file);
    ASSERT_TRUE(ini.WriteString("CONFIG", "SVNM", "server"));
    // A second hard link shows whether the file was replaced: a rewrite gives the name a new file
    // and drops the count to 1.
    fs::create_hard_link(file, folder / "second name");
    // The same value under other case leaves the file alone, so the count stays at 2.
    EXPECT_TRUE(ini.WriteString("config", "svnm", "server"));
    EXPECT_EQ(fs::hard_link_count(file), 2u);

    EXPECT_TRUE(ini.WriteString("CONFIG", "SVNM", "other"));
    EXPECT_EQ(fs::hard_link_count(file), 1u);
    EXPECT_EQ(ReadAll(file), "[CONFIG]\r\nSVNM=other\r\n");
}

TEST(IniFile, NamesCompareWithoutCaseAndValuesAreTrimmed) {
    TempFolder folder;
    // Spaces around the section name, the key and the value are trimmed. Only the first "="
    // splits, so the value keeps its own "=".
    WriteAll(folder / "config.ini", "  [ Config ]  \r\n  PhpUrl  =  http://a.localhost/?x=1  \r\nEMPTY=\r\n");
    IniFile ini(folder / "config.ini");
    EXPECT_EQ(ini.ReadString("CONFIG", "PHPURL", ""), "http://a.localhost/?x=1");
    EXPECT_EQ(ini.ReadString("config", "phpurl", ""), "http://a.localhost/?x=1");
    EXPECT_TRUE(ini.ValueExists("CONFIG", "EMPTY"));
    // A key with an empty value exists and reads as empty, not as the default.
    EXPECT_EQ(ini.ReadString("CONFIG", "EMPTY", "default"), "");
    EXPECT_EQ(ini.ReadString("CONFIGX", "PHPURL", "default"), "default");
}

TEST(IniFile, ShiftJisBytesAreKeptAndTrailBytesNeverFolded) {
    TempFolder folder;
    IniFile ini(folder / "config.ini");
    // 0x83 0x41 and 0x83 0x61 are two different characters whose trail bytes look like "A" and "a".
    const std::string upper = "\x83\x41";
    const std::string lower = "\x83\x61";
    // The value ends in 0x5C, the code of a backslash, yet it is stored and read back unchanged.
    ASSERT_TRUE(ini.WriteString("CONFIG", upper, "\x82\xA0\x5C"));
    ASSERT_TRUE(ini.WriteString("CONFIG", lower, "\x95\x5C"));
    EXPECT_EQ(ini.ReadString("CONFIG", upper, ""), "\x82\xA0\x5C");
    EXPECT_EQ(ini.ReadString("CONFIG", lower, ""), "\x95\x5C");
    EXPECT_EQ(ReadAll(folder / "config.ini"), "[CONFIG]\r\n\x83\x41=\x82\xA0\x5C\r\n\x83\x61=\x95\x5C\r\n");
}

TEST(IniFile, SectionNameMayEndInATrailByteThatLooksLikeABracket) {
    TempFolder folder;
    IniFile ini(folder / "config.ini");
    // 0x83 0x5D is one character; its trail byte is the code of "]".
    const std::string section = "\x83\x5D";
    ASSERT_TRUE(ini.WriteString(section, "KEY", "1"));
    // A "]" inside a section name would end the header early, so the write is refused.
    EXPECT_FALSE(ini.WriteString("A]", "KEY", "2"));
    // A lone lead byte at the end would swallow the closing bracket.
    EXPECT_FALSE(ini.WriteString("\x83", "KEY", "2"));
    EXPECT_EQ(ini.ReadString(section, "KEY", ""), "1");
    EXPECT_EQ(ReadAll(folder / "config.ini"), "[\x83\x5D]\r\nKEY=1\r\n");
}

TEST(IniFile, UpdatingKeepsTheKeySpellingOfTheFile) {
    TempFolder folder;
    WriteAll(folder / "config.ini", "[CONFIG]\r\nPhpPass=old\r\n");
    IniFile ini(folder / "config.ini");
    EXPECT_TRUE(ini.WriteString("CONFIG", "PHPPASS", "new"));
    EXPECT_EQ(ReadAll(folder / "config.ini"), "[CONFIG]\r\nPhpPass=new\r\n");
}

TEST(IniFile, IntegersAndBooleansReadAsTheClassLibraryDoes) {
    struct Case {
        const char* stored;
        int integer;
        bool boolean;
    };
    // "$" and "0x" mark hexadecimal. Values outside the 32-bit range, trailing text, an empty
    // value or a bare prefix read as the default 99, while "$FFFFFFFF" wraps to -1. A boolean is
    // true for any nonzero integer and the default false otherwise.
    const Case cases[] = {
        {"2", 2, true},
        {"0", 0, false},
        {"-1", -1, true},
        {"+12", 12, true},
        {"$1F", 31, true},
        {"0x10", 16, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 99, false},
        {"word", 99, false},
        {"12abc", 99, false},
        {"", 99, false},
        {"0x", 99, false},
        {"$FFFFFFFF", -1, true},
    };
    TempFolder folder;
    IniFile ini(folder / "config.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(ini.WriteString("CONFIG", "VALUE", c.stored));
        EXPECT_EQ(ini.ReadInteger("CONFIG", "VALUE", 99), c.integer);
        EXPECT_EQ(ini.ReadBool("CONFIG", "VALUE", false), c.boolean);
    }
}

TEST(IniFile, WritesThatWouldBreakTheFormatAreRefused) {
    TempFolder folder;
    IniFile ini(folder / "config.ini");
    ASSERT_TRUE(ini.WriteString("CONFIG", "KEY", "kept"));
    const std::string before = ReadAll(folder / "config.ini");
    // A line break would let a value start a new section or key, so values with CR, LF or NUL are
    // refused. So are keys with "=" or "[", empty keys, and section names with "]".
    EXPECT_FALSE(ini.WriteString("CONFIG", "KEY", "a\r\n[CONFIG]\r\nAUTO=1"));
    EXPECT_FALSE(ini.WriteString("CONFIG", "KEY", "a\nb"));
    EXPECT_FALSE(ini.WriteString("CONFIG", "KEY", std::string("a\0b", 3)));
    EXPECT_FALSE(ini.WriteString("CONFIG", "K=EY", "x"));
    EXPECT_FALSE(ini.WriteString("CONFIG", "", "x"));
    EXPECT_FALSE(ini.WriteString("CON]FIG", "KEY", "x"));
    EXPECT_FALSE(ini.WriteString("CONFIG", "[KEY", "x"));
    EXPECT_EQ(ReadAll(folder / "config.ini"), before);
    EXPECT_EQ(ini.ReadString("CONFIG", "KEY", ""), "kept");
}

TEST(IniFile, FirstOfDuplicateSectionsAndKeysWins) {
    TempFolder folder;
    // "[a]" repeats "[A]" under case folding, so only the first section is read; K=2 and L=4 are
    // never seen.
    WriteAll(folder / "config.ini", "[A]\r\nK=1\r\nK=2\r\n[a]\r\nK=3\r\nL=4\r\n");
    IniFile ini(folder / "config.ini");
    EXPECT_EQ(ini.ReadString("A", "K", ""), "1");
    EXPECT_FALSE(ini.ValueExists("A", "L"));
    EXPECT_TRUE(ini.WriteString("A", "K", "9"));
    // Only the first K is rewritten; the later duplicates stay as they were.
    EXPECT_EQ(ReadAll(folder / "config.ini"), "[A]\r\nK=9\r\nK=2\r\n[a]\r\nK=3\r\nL=4\r\n");
}

TEST(IniFile, ProfileNamesEqualFoldsOnlyAscii) {
    EXPECT_TRUE(platform::ProfileNamesEqual("Software\\Microsoft", "SOFTWARE\\microsoft"));
    EXPECT_FALSE(platform::ProfileNamesEqual("ab", "abc"));
    // The second bytes differ only in ASCII case, but as trail bytes they are compared exactly.
    EXPECT_FALSE(platform::ProfileNamesEqual("\x83\x41", "\x83\x61"));
    // The "x" before the pair is folded, and the pair matches because its bytes are equal.
    EXPECT_TRUE(platform::ProfileNamesEqual("x\x83\x41", "X\x83\x41"));
}

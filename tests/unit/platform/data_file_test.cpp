#include "platform/data_file.h"

#include "platform/atomic_file.h"
#include "platform/codepage932.h"
#include "platform/ini_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QString>

#include <cerrno>

namespace fs = std::filesystem;
using platform::ReadDataFile;
using platform::ReadState;

namespace {

std::vector<std::string> ReasonsFor(const fs::path& file) {
    std::vector<std::string> reasons;
    for (const platform::UnreadableFile& noted : platform::TakeUnreportedUnreadable())
        if (noted.file == file)
            reasons.push_back(noted.reason);
    return reasons;
}

TEST(DataFile, MissingFileIsEmptyAndMayBeWritten) {
    TempFolder folder;
    for (const fs::path& file : {folder / "none.dat", folder / "no-folder" / "none.dat"}) {
        const platform::DataFileContent content = ReadDataFile(file);
        EXPECT_EQ(content.state, ReadState::Missing);
        EXPECT_TRUE(content.bytes.empty());
        EXPECT_FALSE(platform::IsKeptUnread(file));
    }
    EXPECT_TRUE(platform::WriteFileAtomically(folder / "none.dat", "new"));
    EXPECT_EQ(ReadDataFile(folder / "none.dat").bytes, "new");
}

TEST(DataFile, ReadableFileGivesItsBytes) {
    TempFolder folder;
    WriteAll(folder / "list.dat", std::string("a\r\n\0\x82\xA0", 6));
    const platform::DataFileContent content = ReadDataFile(folder / "list.dat");
    EXPECT_EQ(content.state, ReadState::Read);
    EXPECT_EQ(content.bytes, std::string("a\r\n\0\x82\xA0", 6));
}

struct FaultCase {
    int error;
    const char* reason;
};

class DataFileFault : public ::testing::TestWithParam<FaultCase> {};

// A file that exists but cannot be read is told apart from a missing one, reported once with its
// reason, and never replaced afterwards, even once it could be read again.
TEST_P(DataFileFault, UnreadableFileIsReportedOnceAndNeverWrittenOver) {
    TempFolder folder;
    const fs::path file = folder / "bloglist.dat";
    WriteAll(file, "\"FC2\",\"title\"\r\n");
    {
        platform::ScopedReadFault fault(file, GetParam().error);
        EXPECT_EQ(ReadDataFile(file).state, ReadState::Unreadable);
        EXPECT_EQ(ReadDataFile(file).state, ReadState::Unreadable);
    }
    EXPECT_TRUE(platform::IsKeptUnread(file));
    EXPECT_EQ(ReasonsFor(file), std::vector<std::string>{GetParam().reason});
    EXPECT_TRUE(platform::TakeUnreportedUnreadable().empty());

    EXPECT_FALSE(platform::WriteFileAtomically(file, ""));
    EXPECT_EQ(ReadAll(file), "\"FC2\",\"title\"\r\n");
    EXPECT_TRUE(platform::WriteFileAtomically(folder / "other.dat", "x"));
}

INSTANTIATE_TEST_SUITE_P(Errors, DataFileFault,
                         ::testing::Values(FaultCase{EACCES, "アクセスが拒否されました"},
                                           FaultCase{EIO, "入出力エラーが起きました"}));

TEST(DataFile, FolderInPlaceOfTheFileIsUnreadable) {
    TempFolder folder;
    fs::create_directories(folder / "free1.dat");
    EXPECT_EQ(ReadDataFile(folder / "free1.dat").state, ReadState::Unreadable);
    EXPECT_EQ(ReasonsFor(folder / "free1.dat"), std::vector<std::string>{"ファイルではなくフォルダーです"});
}

TEST(DataFile, RelativeAndAbsoluteNamesAreOneFile) {
    TempFolder folder;
    WriteAll(folder / "taccounts.dat", "keep");
    const fs::path saved = fs::current_path();
    fs::current_path(folder.path());
    {
        platform::ScopedReadFault fault(folder / "taccounts.dat", EIO);
        EXPECT_EQ(ReadDataFile("./taccounts.dat").state, ReadState::Unreadable);
    }
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "taccounts.dat", ""));
    fs::current_path(saved);
    EXPECT_EQ(ReasonsFor(folder / "taccounts.dat").size(), 1u);
    EXPECT_EQ(ReadAll(folder / "taccounts.dat"), "keep");
}

// config.ini goes through the same reader: defaults while it cannot be read, and no key is written.
TEST(DataFile, UnreadableIniFileReadsDefaultsAndRefusesWrites) {
    TempFolder folder;
    const fs::path file = folder / "config.ini";
    WriteAll(file, "[CONFIG]\r\nSVNM=server\r\n");
    platform::ScopedReadFault fault(file, EIO);
    platform::IniFile ini(file);
    EXPECT_EQ(ini.ReadString("CONFIG", "SVNM", "none"), "none");
    EXPECT_FALSE(ini.WriteString("CONFIG", "AUTO", "1"));
    EXPECT_EQ(ReadAll(file), "[CONFIG]\r\nSVNM=server\r\n");
    EXPECT_EQ(ReasonsFor(file).size(), 1u);
}

// An editor's UTF-8 is often valid Shift-JIS as well: each of these words alone is. Such a file is named
// with what it seems to be and kept, as a file with bytes Shift-JIS cannot read is.
TEST(DataFile, Utf8TextThatIsAlsoValidShiftJisIsNamedAndKept) {
    TempFolder folder;
    int count = 0;
    for (const QString& word : {QStringLiteral("猫"), QStringLiteral("犬"), QStringLiteral("音楽"),
                                QStringLiteral("ニュース"), QStringLiteral("アニメ"), QStringLiteral("趣味"),
                                QStringLiteral("写真"), QStringLiteral("猫\r\n<b>写真</b> 30°"),
                                QStringLiteral("猫Blog"), QStringLiteral("犬cafe")}) {
        SCOPED_TRACE(word.toStdString());
        // A file once found unreadable stays so for the process: each word has its own.
        const fs::path file = folder / ("category" + std::to_string(++count) + ".lst");
        const std::string utf8 = (word + QStringLiteral("\r\n")).toUtf8().toStdString();
        ASSERT_TRUE(platform::IsCodePage932Text(utf8));
        WriteAll(file, utf8);
        EXPECT_EQ(ReadDataFile(file).state, ReadState::Unreadable);
        EXPECT_EQ(ReasonsFor(file),
                  std::vector<std::string>{"Shift-JIS ではなく UTF-8 で保存されたようです"});
        EXPECT_FALSE(platform::WriteFileAtomically(file, "A\r\n"));
        EXPECT_EQ(ReadAll(file), utf8);
    }
}

// Real Shift-JIS words that happen to be valid UTF-8 (two kanji whose second trail byte is ASCII, half-width
// katakana pairs that read as Greek, Cyrillic or Latin-1) are read as the Shift-JIS they are.
TEST(DataFile, ShiftJisThatHappensToBeValidUtf8IsRead) {
    TempFolder folder;
    const std::string words[] = {
        "\xE4\xBF\x90\x46",                                 // 菫色
        "\xE9\x85\x89\x4A",                                 // 驟雨
        "\xE9\xAB\x93\x49",                                 // 鬮的
        "\xE8\x8B\x94\x6B(java)",                           // 闍婆(java)
        "\xD0\xB0",                                         // ﾐｰ
        "\xD0\xBD",                                         // ﾐｽ
        "\xC2\xB0",                                         // ﾂｰ
        "\xC3\xB7",                                         // ﾃｷ
        "\xE4\xBF\x90\x46\r\n\xD0\xB0\r\n\xE9\x85\x89\x4A", // the same as lines of one file
    };
    for (const std::string& word : words) {
        SCOPED_TRACE(testing::PrintToString(word));
        WriteAll(folder / "category.lst", word + "\r\n");
        const platform::DataFileContent content = ReadDataFile(folder / "category.lst");
        EXPECT_EQ(content.state, ReadState::Read);
        EXPECT_EQ(content.bytes, word + "\r\n");
    }
    EXPECT_TRUE(ReasonsFor(folder / "category.lst").empty());
}

// A data file is far smaller than this bound; one over it (a tail of NUL bytes a crash or a copy left) is
// named and kept without being read into memory.
TEST(DataFile, AFileOverTheSizeBoundIsNamedAndKept) {
    TempFolder folder;
    constexpr std::uintmax_t kBound = platform::kDataFileSizeLimit;
    const fs::path file = folder / "taccounts.dat";
    WriteAll(file, "\"alice\",\"\",\"\",\"\",\"\"\r\n");
    // Sparse: the test needs no disk for it.
    fs::resize_file(file, kBound + 1);
    EXPECT_EQ(ReadDataFile(file).state, ReadState::Unreadable);
    EXPECT_EQ(ReasonsFor(file), std::vector<std::string>{"64 MB を超えています"});
    EXPECT_FALSE(platform::WriteFileAtomically(file, ""));
    EXPECT_EQ(fs::file_size(file), kBound + 1);

    const fs::path atTheBound = folder / "bloglist.dat";
    WriteAll(atTheBound, "row\r\n");
    fs::resize_file(atTheBound, kBound);
    const platform::DataFileContent content = ReadDataFile(atTheBound);
    EXPECT_EQ(content.state, ReadState::Read);
    EXPECT_EQ(content.bytes.size(), kBound);
}

// config.ini goes through the same bound: defaults, and no key is written.
TEST(DataFile, AnIniFileOverTheSizeBoundReadsDefaultsAndRefusesWrites) {
    TempFolder folder;
    const fs::path file = folder / "config.ini";
    WriteAll(file, "[CONFIG]\r\nSVNM=server\r\n");
    fs::resize_file(file, platform::kDataFileSizeLimit + 1);
    platform::IniFile ini(file);
    EXPECT_EQ(ini.ReadString("CONFIG", "SVNM", "none"), "none");
    EXPECT_FALSE(ini.WriteString("CONFIG", "AUTO", "1"));
    EXPECT_EQ(ReasonsFor(file).size(), 1u);
}

} // namespace

#include "platform/data_file.h"

#include "platform/atomic_file.h"
#include "platform/ini_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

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

} // namespace

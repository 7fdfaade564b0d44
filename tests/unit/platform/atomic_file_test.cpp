#include "platform/atomic_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::WriteFileAtomically;
using platform::WritePrivateFileAtomically;

namespace {

unsigned ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_mode & 07777;
}

size_t EntriesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

// A data file holds the user's accounts and texts: whatever the umask, no one else may read it.
TEST(AtomicFile, CreatesANewFileForTheUserAloneAndLeavesNoTemporaryFile) {
    TempFolder folder;
    mode_t old = ::umask(0);
    EXPECT_TRUE(WriteFileAtomically(folder / "list.dat", std::string("a\r\n\x82\xA0\0b", 7)));
    ::umask(old);
    EXPECT_EQ(ReadAll(folder / "list.dat"), std::string("a\r\n\x82\xA0\0b", 7));
    EXPECT_EQ(ModeOf(folder / "list.dat"), 0600u);
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFile, ReplacesContentAndKeepsThePermissionsOfTheOldFile) {
    TempFolder folder;
    WriteAll(folder / "config.ini", "old content that is longer");
    ::chmod((folder / "config.ini").c_str(), 0640);
    EXPECT_TRUE(WriteFileAtomically(folder / "config.ini", "new"));
    EXPECT_EQ(ReadAll(folder / "config.ini"), "new");
    EXPECT_EQ(ModeOf(folder / "config.ini"), 0640u);
    EXPECT_TRUE(WriteFileAtomically(folder / "config.ini", ""));
    EXPECT_EQ(ReadAll(folder / "config.ini"), "");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFile, PrivateWriteAlwaysGivesMode0600) {
    TempFolder folder;
    WriteAll(folder / "key", "x");
    ::chmod((folder / "key").c_str(), 0644);
    EXPECT_TRUE(WritePrivateFileAtomically(folder / "key", "secret"));
    EXPECT_EQ(ModeOf(folder / "key"), 0600u);
    EXPECT_TRUE(WritePrivateFileAtomically(folder / "new-key", "secret"));
    EXPECT_EQ(ModeOf(folder / "new-key"), 0600u);
}

TEST(AtomicFile, FailureReportsFalseAndLeavesWhatWasThere) {
    TempFolder folder;
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "list.dat", "x"));
    EXPECT_FALSE(fs::exists(folder / "missing"));

    // A folder in the way cannot be replaced by a file: it stays, and no temporary file is left.
    fs::create_directory(folder / "busy");
    WriteAll(folder / "busy" / "inside", "kept");
    EXPECT_FALSE(WriteFileAtomically(folder / "busy", "x"));
    EXPECT_EQ(ReadAll(folder / "busy" / "inside"), "kept");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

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

// What a save killed mid-way leaves is removed; a file that only looks like it, a link, a folder and
// anything in a sub-folder stay, and a folder that is a link is not entered.
TEST(AtomicFile, LeftOverTemporariesAreRemovedAndNothingElse) {
    TempFolder folder;
    const fs::path data = folder / "etc";
    fs::create_directories(data / "sub");
    fs::create_directories(folder / "elsewhere");
    const char* left[] = {".bloglist.dat.tmp-0a1b2c3d4e", ".A.txt.tmp-zzzzzzzzzz", ".x.tmp-0123456789"};
    const char* kept[] = {"bloglist.dat",
                          "bloglist.dat.tmp-0a1b2c3d4e",
                          ".bloglist.dat.tmp-0a1b2c3d4",
                          ".bloglist.dat.tmp-0a1b2c3d4e5",
                          ".bloglist.dat.tmp-0A1B2C3D4E",
                          "..tmp-0a1b2c3d4e",
                          ".bloglist.dat.tmq-0a1b2c3d4e"};
    for (const char* name : left)
        WriteAll(data / name, "half");
    for (const char* name : kept)
        WriteAll(data / name, "kept");
    WriteAll(folder / "elsewhere" / "target", "target");
    fs::create_symlink(folder / "elsewhere" / "target", data / ".link.tmp-0a1b2c3d4e");
    fs::create_directory(data / ".folder.tmp-0a1b2c3d4e");
    WriteAll(data / "sub" / ".A.txt.tmp-0a1b2c3d4e", "deeper");
    WriteAll(folder / "elsewhere" / ".B.txt.tmp-0a1b2c3d4e", "behind a link");
    fs::create_directory_symlink(folder / "elsewhere", folder / "linked");

    const std::vector<std::string> saved = {"bloglist.dat", "A.txt", "x", "other", "link", "folder", "B.txt"};
    platform::RemoveLeftOverTemporaries(data, saved);
    platform::RemoveLeftOverTemporaries(folder / "linked", saved);
    platform::RemoveLeftOverTemporaries(folder / "missing", saved);

    for (const char* name : left)
        EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const char* name : kept)
        EXPECT_EQ(ReadAll(data / name), "kept") << name;
    EXPECT_TRUE(fs::is_symlink(data / ".link.tmp-0a1b2c3d4e"));
    EXPECT_EQ(ReadAll(folder / "elsewhere" / "target"), "target");
    EXPECT_TRUE(fs::is_directory(data / ".folder.tmp-0a1b2c3d4e"));
    EXPECT_TRUE(fs::exists(data / "sub" / ".A.txt.tmp-0a1b2c3d4e"));
    EXPECT_TRUE(fs::exists(folder / "elsewhere" / ".B.txt.tmp-0a1b2c3d4e"));
}

// A file of that shape that another user owns was not left by our save: it stays.
TEST(AtomicFile, AnotherUsersLeftOverTemporaryStays) {
    TempFolder folder;
    const fs::path file = folder / ".bloglist.dat.tmp-0a1b2c3d4e";
    WriteAll(file, "theirs");
    if (::chown(file.c_str(), 4242, 4242) != 0)
        GTEST_SKIP() << "only root can give a file to another user";

    platform::RemoveLeftOverTemporaries(folder.path(), {"bloglist.dat"});

    EXPECT_EQ(ReadAll(file), "theirs");
}

// A file of the user's that only has the shape of a temporary file is no left-over of a save: only those
// named after the files the program saves in that folder go.
TEST(AtomicFile, OnlyTemporariesOfTheSavedFilesAreRemoved) {
    TempFolder folder;
    const char* left[] = {".bloglist.dat.tmp-0a1b2c3d4e", ".A.txt.tmp-zzzzzzzzzz"};
    const char* kept[] = {".my-notes.txt.tmp-2024061501", ".a.txt.tmp-zzzzzzzzzz",
                          ".B.txt.tmp-0a1b2c3d4e",        ".bloglist.dat.bak.tmp-0a1b2c3d4e",
                          "..A.txt.tmp-zzzzzzzzzz",       ".txt.tmp-zzzzzzzzzz"};
    for (const char* name : left)
        WriteAll(folder / name, "half");
    for (const char* name : kept)
        WriteAll(folder / name, "kept");

    platform::RemoveLeftOverTemporaries(folder.path(), {"bloglist.dat", "A.txt"});

    for (const char* name : left)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const char* name : kept)
        EXPECT_EQ(ReadAll(folder / name), "kept") << name;
}

// A data file that is a link (into a synchronised folder, say) is written through: the link stays, its
// target is replaced in its own folder and keeps its mode, and no temporary file is left on either side.
TEST(AtomicFile, ALinkIsWrittenThroughToItsTarget) {
    TempFolder folder;
    fs::create_directories(folder / "etc");
    fs::create_directories(folder / "elsewhere");
    WriteAll(folder / "elsewhere" / "accounts.dat", "old text with a password in clear");
    ::chmod((folder / "elsewhere" / "accounts.dat").c_str(), 0640);
    fs::create_symlink("../elsewhere/accounts.dat", folder / "etc" / "taccounts.dat");
    // A link to a link, and a link whose target does not exist yet.
    fs::create_symlink(folder / "etc" / "taccounts.dat", folder / "etc" / "again.dat");
    fs::create_symlink("../elsewhere/new.dat", folder / "etc" / "bloglist.dat");

    EXPECT_TRUE(WriteFileAtomically(folder / "etc" / "taccounts.dat", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "etc" / "taccounts.dat"));
    EXPECT_EQ(ReadAll(folder / "elsewhere" / "accounts.dat"), "new");
    EXPECT_EQ(ModeOf(folder / "elsewhere" / "accounts.dat"), 0640u);

    EXPECT_TRUE(WriteFileAtomically(folder / "etc" / "again.dat", "newer"));
    EXPECT_TRUE(fs::is_symlink(folder / "etc" / "again.dat"));
    EXPECT_EQ(ReadAll(folder / "elsewhere" / "accounts.dat"), "newer");

    EXPECT_TRUE(WriteFileAtomically(folder / "etc" / "bloglist.dat", "made"));
    EXPECT_TRUE(fs::is_symlink(folder / "etc" / "bloglist.dat"));
    EXPECT_EQ(ReadAll(folder / "elsewhere" / "new.dat"), "made");
    EXPECT_EQ(ModeOf(folder / "elsewhere" / "new.dat"), 0600u);

    EXPECT_EQ(EntriesIn(folder / "etc"), 3u);
    EXPECT_EQ(EntriesIn(folder / "elsewhere"), 2u);
}

// A loop of links names no file to replace: the save fails and the links stay.
TEST(AtomicFile, ALoopOfLinksIsNotWritten) {
    TempFolder folder;
    fs::create_symlink(folder / "b.dat", folder / "a.dat");
    fs::create_symlink(folder / "a.dat", folder / "b.dat");
    EXPECT_FALSE(WriteFileAtomically(folder / "a.dat", "x"));
    EXPECT_TRUE(fs::is_symlink(folder / "a.dat"));
    EXPECT_TRUE(fs::is_symlink(folder / "b.dat"));
    EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

// A link made while the program runs may lead to a pipe, a device or a socket: the save refuses, and
// what the link leads to stays what it was (a pipe is not replaced by a regular file).
TEST(AtomicFile, ALinkToWhatIsNotARegularFileIsNotWrittenThrough) {
    TempFolder folder;
    fs::create_directories(folder / "etc");
    fs::create_directories(folder / "elsewhere");
    ASSERT_EQ(::mkfifo((folder / "elsewhere" / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "elsewhere" / "pipe", folder / "etc" / "free1.dat");
    fs::create_symlink(folder / "etc" / "free1.dat", folder / "etc" / "free2.dat");

    for (const char* name : {"free1.dat", "free2.dat"}) {
        EXPECT_FALSE(WriteFileAtomically(folder / "etc" / name, "text")) << name;
        EXPECT_TRUE(fs::is_symlink(folder / "etc" / name)) << name;
    }
    EXPECT_TRUE(fs::is_fifo(folder / "elsewhere" / "pipe"));
    EXPECT_EQ(EntriesIn(folder / "elsewhere"), 1u);
}

// A link another user owns may be turned at any time to a file of ours that is no data file: a save
// never follows it, wherever it stands in the chain, and nothing behind it changes.
TEST(AtomicFile, ALinkOfAnotherUserIsNotWrittenThrough) {
    TempFolder folder;
    fs::create_directories(folder / "etc");
    fs::create_directories(folder / "shared");
    WriteAll(folder / "victim", "a file of ours that is no data file");
    fs::create_symlink(folder / "victim", folder / "shared" / "bloglist.dat");
    constexpr uid_t kNobody = 65534;
    if (::lchown((folder / "shared" / "bloglist.dat").c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    fs::create_symlink(folder / "shared" / "bloglist.dat", folder / "etc" / "bloglist.dat");
    fs::create_symlink(folder / "etc" / "bloglist.dat", folder / "etc" / "again.dat");

    for (const fs::path& file : {folder / "shared" / "bloglist.dat", folder / "etc" / "bloglist.dat",
                                 folder / "etc" / "again.dat"})
        EXPECT_FALSE(WriteFileAtomically(file, "rows")) << file;
    EXPECT_EQ(ReadAll(folder / "victim"), "a file of ours that is no data file");
    EXPECT_TRUE(fs::is_symlink(folder / "shared" / "bloglist.dat"));
    EXPECT_EQ(EntriesIn(folder.path()), 3u);
}

// What another user can change on the way to a link's target could lead the save to a file of ours
// of that name in any folder: a folder link of theirs, a folder of theirs (they may put a link in the
// place of what it holds), or a folder everyone may write without the sticky bit. The save refuses,
// and nothing behind changes.
TEST(AtomicFile, ALinkWhoseWayAnotherUserCanChangeIsNotWrittenThrough) {
    constexpr uid_t kNobody = 65534;
    TempFolder folder;
    fs::create_directories(folder / "etc");
    fs::create_directories(folder / "ours");
    WriteAll(folder / "ours" / "bloglist.dat", "a file of ours that is no data file");
    fs::create_symlink(folder / "ours", folder / "their-link");
    fs::create_directories(folder / "theirs" / "sub");
    WriteAll(folder / "theirs" / "sub" / "bloglist.dat", "rows");
    fs::create_directories(folder / "open");
    ::chmod((folder / "open").c_str(), 0777);
    WriteAll(folder / "open" / "bloglist.dat", "rows");
    if (::lchown((folder / "their-link").c_str(), kNobody, kNobody) != 0 ||
        ::chown((folder / "theirs").c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "only root can give a link or a folder to another user";

    const struct {
        const char* name;
        fs::path target;
        fs::path behind;
    } cases[] = {
        {"a folder link of another user", folder / "their-link" / "bloglist.dat", folder / "ours" / "bloglist.dat"},
        {"a folder of another user", folder / "theirs" / "sub" / "bloglist.dat",
         folder / "theirs" / "sub" / "bloglist.dat"},
        {"a folder everyone may write", "../open/bloglist.dat", folder / "open" / "bloglist.dat"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string before = ReadAll(each.behind);
        fs::remove(folder / "etc" / "bloglist.dat");
        fs::create_symlink(each.target, folder / "etc" / "bloglist.dat");
        EXPECT_FALSE(WriteFileAtomically(folder / "etc" / "bloglist.dat", "new rows"));
        EXPECT_EQ(ReadAll(each.behind), before);
        EXPECT_TRUE(fs::is_symlink(folder / "etc" / "bloglist.dat"));
        EXPECT_EQ(EntriesIn(each.behind.parent_path()), 1u);
    }
}

// A member of the folder's group may turn the way as well as anyone could through a folder open to all:
// a folder on the way that its group or everyone may write is refused unless the sticky bit keeps each
// one's names to them.
TEST(AtomicFile, ALinkThroughAFolderItsGroupOrEveryoneMayWriteNeedsTheStickyBit) {
    const struct {
        mode_t mode;
        bool written;
    } cases[] = {{0770, false}, {0730, false}, {0777, false}, {0707, false},
                 {01770, true}, {01777, true}, {0750, true},  {0700, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::Message() << std::oct << each.mode);
        TempFolder folder;
        fs::create_directories(folder / "etc");
        fs::create_directories(folder / "shared");
        WriteAll(folder / "shared" / "bloglist.dat", "rows");
        ASSERT_EQ(::chmod((folder / "shared").c_str(), each.mode), 0);
        fs::create_symlink("../shared/bloglist.dat", folder / "etc" / "bloglist.dat");

        EXPECT_EQ(WriteFileAtomically(folder / "etc" / "bloglist.dat", "new rows"), each.written);
        EXPECT_EQ(ReadAll(folder / "shared" / "bloglist.dat"), each.written ? "new rows" : "rows");
        EXPECT_TRUE(fs::is_symlink(folder / "etc" / "bloglist.dat"));
        EXPECT_EQ(EntriesIn(folder / "shared"), 1u);
    }
}

// A folder everyone may write that keeps each one's files to them (the sticky bit, as the temporary
// folder has) holds a link's target as well as any folder of the user's own does.
TEST(AtomicFile, ALinkIntoASharedStickyFolderIsWrittenThrough) {
    TempFolder folder;
    fs::create_directories(folder / "etc");
    fs::create_directories(folder / "shared");
    ::chmod((folder / "shared").c_str(), 01777);
    fs::create_symlink("../shared/bloglist.dat", folder / "etc" / "bloglist.dat");

    EXPECT_TRUE(WriteFileAtomically(folder / "etc" / "bloglist.dat", "rows"));
    EXPECT_EQ(ReadAll(folder / "shared" / "bloglist.dat"), "rows");
    EXPECT_TRUE(fs::is_symlink(folder / "etc" / "bloglist.dat"));
}

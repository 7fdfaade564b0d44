/*
 * Tests the helpers that make and judge folders and files meant for the current user alone.
 * CreatePrivateFolders makes every missing level with mode 0700 whatever the umask.
 * PrivateFolderProblem and PrivateFileProblem return an empty string for a private path, and
 * otherwise a message that names what others may do.
 */
#include "platform/private_folder.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::PrivateFolderProblem;

namespace {

// lstat reads a symlink's own mode rather than its target's. The 07777 mask keeps the setuid,
// setgid and sticky bits along with the permission bits.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

} // namespace

// Made 0700 from the start: a folder widened by the umask, even for a moment, is not private.
TEST(PrivateFolder, MissingFoldersAreMadeForTheUserAloneWhateverTheUmask) {
    TempFolder folder;
    // With the umask at 0, a folder made with a wider mode would stay wide, so only an explicit
    // 0700 passes. The old mask is restored before any assertion can return early.
    const mode_t umask = ::umask(0);
    const bool made = platform::CreatePrivateFolders(folder / "a" / "b" / "c");
    ::umask(umask);

    ASSERT_TRUE(made);
    for (const fs::path& made : {folder / "a", folder / "a" / "b", folder / "a" / "b" / "c"})
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    // A folder that already exists counts as success, but a regular file in the way makes creation
    // fail.
    EXPECT_TRUE(platform::CreatePrivateFolders(folder / "a"));
    WriteAll(folder / "file", "");
    EXPECT_FALSE(platform::CreatePrivateFolders(folder / "file" / "below"));
}

TEST(PrivateFolder, OnlyAFolderOfTheUserClosedToOthersIsPrivate) {
    TempFolder folder;
    fs::create_directory(folder / "open");
    fs::permissions(folder / "open", fs::perms(0755));
    // The link points at the private temp folder, so only its being a link can make it fail.
    fs::create_directory_symlink(folder.path(), folder / "link");
    WriteAll(folder / "file", "");
    struct Case {
        fs::path path;
        std::string problem;
    } cases[] = {
        {folder.path(), ""},
        {folder / "open", "ほかのユーザーも読めます"},
        {folder / "link", "シンボリックリンクです"},
        {folder / "file", "フォルダーではありません"},
        {AnotherUsersFolder(folder), "ほかのユーザーのものです"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrivateFolderProblem(c.path), c.problem) << c.path;
    // A missing path is reported as a problem, not as private.
    EXPECT_NE(PrivateFolderProblem(folder / "missing"), "");
}

// What others may do is told as it is: writing where they can write, reading where they can only
// read; a file and a folder alike.
TEST(PrivateFolder, WhatOthersMayDoIsToldAsItIs) {
    TempFolder folder;
    struct Case {
        unsigned mode;
        std::string problem;
    } cases[] = {
        {0700, ""},
        {0777, "ほかのユーザーも読み書きできます"},
        {0722, "ほかのユーザーも書き込めます"},
        {0733, "ほかのユーザーも書き込めます"},
        {0742, "ほかのユーザーも読み書きできます"},
        {0770, "ほかのユーザーも読み書きできます"},
        {0755, "ほかのユーザーも読めます"},
        {0740, "ほかのユーザーも読めます"},
        {0704, "ほかのユーザーも読めます"},
        {0711, "ほかのユーザーにも開かれています"},
    };
    // Group and other bits count alike: write bits give the writing message, read bits the reading
    // one, both together the read-write one, and execute alone a message of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path folderOfMode = folder / ("folder" + std::to_string(c.mode));
        fs::create_directory(folderOfMode);
        fs::permissions(folderOfMode, fs::perms(c.mode));
        EXPECT_EQ(PrivateFolderProblem(folderOfMode), c.problem);

        const fs::path file = folder / ("file" + std::to_string(c.mode));
        WriteAll(file, "");
        // Files get the mode without execute bits, so 0711 becomes 0600 and is private. Worked
        // example: 0722 & 0666 is 0622, and 0622 & 0066 is 0022, which is nonzero, so the folder's
        // message is expected.
        fs::permissions(file, fs::perms(c.mode & 0666));
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(platform::PrivateFileProblem(fd), (c.mode & 0066) != 0 ? c.problem : "");
        ::close(fd);
    }
}

#include "platform/private_folder.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::PrivateFolderProblem;

namespace {

constexpr uid_t kNobody = 65534;

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A folder of another user: one made and given away when the tests run as root, else the root folder.
fs::path AnotherUsersFolder(const TempFolder& folder) {
    if (::geteuid() != 0)
        return "/";
    const fs::path theirs = folder / "theirs";
    fs::create_directory(theirs);
    fs::permissions(theirs, fs::perms::owner_all);
    EXPECT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    return theirs;
}

} // namespace

// Made 0700 from the start: a folder widened by the umask, even for a moment, is not private.
TEST(PrivateFolder, MissingFoldersAreMadeForTheUserAloneWhateverTheUmask) {
    TempFolder folder;
    const mode_t umask = ::umask(0);
    const bool made = platform::CreatePrivateFolders(folder / "a" / "b" / "c");
    ::umask(umask);

    ASSERT_TRUE(made);
    for (const fs::path& made : {folder / "a", folder / "a" / "b", folder / "a" / "b" / "c"})
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    EXPECT_TRUE(platform::CreatePrivateFolders(folder / "a"));
    WriteAll(folder / "file", "");
    EXPECT_FALSE(platform::CreatePrivateFolders(folder / "file" / "below"));
}

TEST(PrivateFolder, OnlyAFolderOfTheUserClosedToOthersIsPrivate) {
    TempFolder folder;
    fs::create_directory(folder / "open");
    fs::permissions(folder / "open", fs::perms(0755));
    fs::create_directory_symlink(folder.path(), folder / "link");
    WriteAll(folder / "file", "");
    struct Case {
        fs::path path;
        std::string problem;
    } cases[] = {
        {folder.path(), ""},
        {folder / "open", "ほかのユーザーも読み書きできます"},
        {folder / "link", "シンボリックリンクです"},
        {folder / "file", "フォルダーではありません"},
        {AnotherUsersFolder(folder), "ほかのユーザーのものです"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrivateFolderProblem(c.path), c.problem) << c.path;
    EXPECT_NE(PrivateFolderProblem(folder / "missing"), "");
}

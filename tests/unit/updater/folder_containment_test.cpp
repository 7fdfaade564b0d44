/*
 * Checks that updater::ResolvesInsideFolder accepts a relative path only when the symbolic links
 * along it, followed to their ends, stay within the program folder, also for parts not yet created
 * and when the folder itself is reached through a link.
 */
#include "updater/folder_containment.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(FolderContainment, SymbolicLinksMayNotLeadOut) {
    const TempFolder temp;
    const fs::path base = temp.path();
    const fs::path folder = base / "program";
    fs::create_directories(folder / "real");
    fs::create_directories(base / "outside");
    fs::create_directory_symlink(base / "outside", folder / "out");
    fs::create_directory_symlink(folder / "real", folder / "alias");
    fs::create_symlink(base / "outside" / "target.txt", folder / "file-out.txt");
    // A relative link that climbs two levels from program/real to base/outside, so reaching it
    // through alias must count as leaving too.
    fs::create_symlink("../../outside", folder / "real" / "up");

    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"Quorvel", true},        {"real/new/deeper.txt", true}, {"alias/x.txt", true},
        {"out/x.txt", false},     {"out/new/x.txt", false},      {"file-out.txt", false},
        {"real/up/x.txt", false}, {"alias/up/x.txt", false},
    };
    // out/new/x.txt shows that a path not created yet still counts as outside when the part that
    // exists leads out.
    for (const Case& c : cases)
        EXPECT_EQ(updater::ResolvesInsideFolder(folder, c.path), c.inside) << c.path;
    // The program folder may itself be reached through a link.
    fs::create_directory_symlink(folder, base / "linked-program");
    EXPECT_TRUE(updater::ResolvesInsideFolder(base / "linked-program", "real/x.txt"));
    EXPECT_FALSE(updater::ResolvesInsideFolder(base / "linked-program", "out/x.txt"));
}

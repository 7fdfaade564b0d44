#include "updater/running_program.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The start tells the program it was started from apart from a copy of it with the same bytes.
TEST(RunningProgram, IsTheVeryFileThisProcessWasStartedFrom) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const TempFolder temp;
    const fs::path base = temp.path();
    fs::create_symlink(self, base / "link");
    fs::copy_file(self, base / "copy");

    EXPECT_TRUE(updater::IsRunningProgram(self));
    EXPECT_TRUE(updater::IsRunningProgram(base / "link"));
    EXPECT_FALSE(updater::IsRunningProgram(base / "copy"));
    EXPECT_FALSE(updater::IsRunningProgram(base / "missing"));
}

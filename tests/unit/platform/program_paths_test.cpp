#include "platform/program_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(ProgramPaths, EnvironmentOverridesAreUsedAndCreatedPrivate) {
    fs::path base = fs::temp_directory_path() / ("paths-test-" + std::to_string(::getpid()));
    ::setenv("QUORVEL_PROGRAM_DIR", (base / "prog").c_str(), 1);
    ::setenv("QUORVEL_CONFIG_DIR", (base / "conf").c_str(), 1);
    ::setenv("QUORVEL_RUNTIME_DIR", (base / "run").c_str(), 1);

    EXPECT_EQ(platform::ProgramFolder(), base / "prog");
    EXPECT_EQ(platform::UserConfigFolder(), base / "conf");
    EXPECT_EQ(platform::RuntimeFolder(), base / "run");
    struct stat info {};
    ASSERT_EQ(::stat((base / "conf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ::unsetenv("QUORVEL_PROGRAM_DIR");
    EXPECT_TRUE(fs::exists(platform::ProgramFolder() / "platform_tests"));
    fs::remove_all(base);
}

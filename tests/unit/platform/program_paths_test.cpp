#include "platform/program_paths.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ranges>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

TEST(ProgramPaths, EnvironmentOverridesAreUsedAndCreatedPrivate) {
    const TempFolder temp;
    const fs::path base = temp.path();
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
}

namespace {

// Sets environment variables for one test and puts the earlier values back after it.
class EnvironmentOfATest {
  public:
    ~EnvironmentOfATest() {
        // Last set first back, so that a name set twice ends as it was before the first.
        for (const auto& [name, value] : std::views::reverse(earlier)) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    void Set(const std::string& name, const char* value) {
        const char* was = std::getenv(name.c_str());
        earlier.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> earlier;
};

} // namespace

// A relative base folder names another folder from each working folder (the program changes its own
// at the start): it is no valid setting, and the default stands in, as for an unset one.
TEST(ProgramPaths, RelativeBaseFoldersAreIgnored) {
    const TempFolder temp;
    const fs::path base = temp.path();
    EnvironmentOfATest environment;
    environment.Set("QUORVEL_CONFIG_DIR", nullptr);
    environment.Set("QUORVEL_RUNTIME_DIR", nullptr);
    environment.Set("HOME", (base / "home").c_str());
    environment.Set("TMPDIR", (base / "tmp").c_str());
    environment.Set("XDG_CONFIG_HOME", "relative-config");
    environment.Set("XDG_RUNTIME_DIR", "relative-run");
    fs::create_directories(base / "tmp");

    EXPECT_EQ(platform::UserConfigFolder(), base / "home/.config/quorvel");
    EXPECT_EQ(platform::RuntimeFolder(), base / "tmp" / ("quorvel-" + std::to_string(::getuid())));
}

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace fs = std::filesystem;

namespace {

// The name after `name` if names were numbered one after the other ("x-7" gives "x-8"); a name that
// ends in no number gets a 1 added.
std::string NextInSequence(const std::string& name) {
    const std::size_t dash = name.rfind('-');
    const std::string stem = name.substr(0, dash + 1);
    int number = 0;
    const char* digits = name.data() + stem.size();
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size())
        return name + "1";
    return stem + std::to_string(number + 1);
}

} // namespace

// The temporary folder is shared by every user and run: a test's folder is a new one of its own,
// never one that is there already (another user's, or one a killed run left), and what is there stays.
TEST(TempFolder, IsNeverMadeOverAFolderThatIsThere) {
    const TempFolder first;
    const fs::path theirs = first.path().parent_path() / NextInSequence(first.path().filename().string());
    fs::create_directory(theirs);
    WriteAll(theirs / "kept", "theirs");

    {
        const TempFolder second;
        EXPECT_NE(second.path(), theirs);
        EXPECT_NE(second.path(), first.path());
        EXPECT_TRUE(fs::is_directory(second.path()));
    }

    EXPECT_EQ(ReadAll(theirs / "kept"), "theirs");
    fs::remove_all(theirs);
}

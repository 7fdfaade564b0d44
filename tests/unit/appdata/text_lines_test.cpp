#include "appdata/text_lines.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace appdata;

namespace {

struct SplitCase {
    std::string text;
    StringList lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class SplitLinesCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesCases, ReadsAnyLineEnd) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitLinesCases,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}},
                                           SplitCase{"a\r\nb\r\n", {"a", "b"}},
                                           SplitCase{"a\nb\rc", {"a", "b", "c"}},
                                           SplitCase{"a\r\n\r\nb", {"a", "", "b"}}, SplitCase{"\r\n", {""}},
                                           SplitCase{"a\n\r", {"a", ""}}));

TEST(TextLines, JoinEndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinLinesCrlf({}), "");
    EXPECT_EQ(JoinLinesCrlf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(TextLines, SavedFileLoadsBackWithShiftJisBytes) {
    TempFolder folder;
    const StringList lines{"\x83\x65\x83\x58\x83\x67", "second, \"quoted\""};
    ASSERT_TRUE(SaveLinesFile(folder / "list.dat", lines));
    EXPECT_EQ(ReadAll(folder / "list.dat"), "\x83\x65\x83\x58\x83\x67\r\nsecond, \"quoted\"\r\n");
    EXPECT_EQ(LoadLinesFile(folder / "list.dat"), lines);
}

TEST(TextLines, MissingFileLoadsNothing) {
    TempFolder folder;
    EXPECT_FALSE(LoadLinesFile(folder / "missing.dat").has_value());
    EXPECT_FALSE(ReadFileBytes(folder / "missing.dat").has_value());
}

TEST(TextLines, SaveIntoAMissingFolderFails) {
    TempFolder folder;
    EXPECT_FALSE(SaveLinesFile(folder / "no-such-folder" / "list.dat", {"a"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

} // namespace

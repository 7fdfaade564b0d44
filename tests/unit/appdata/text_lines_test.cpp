/*
 * Tests the line handling for list files. SplitLines accepts CR, LF or CRLF. SplitRowLines also
 * drops lines with no row content. JoinLinesCrlf ends each line with CRLF. SaveLinesFile and
 * LoadLinesFile round-trip the bytes unchanged.
 */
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

// Prints the raw text escaped, so a failing case shows its line ends.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class SplitLinesCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesCases, ReadsAnyLineEnd) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// A trailing line end adds no empty line. CRLF is one break, but LF followed by CR is two, so
// "a\n\r" gives "a" and one empty line.
INSTANTIATE_TEST_SUITE_P(Texts, SplitLinesCases,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}},
                                           SplitCase{"a\r\nb\r\n", {"a", "b"}},
                                           SplitCase{"a\nb\rc", {"a", "b", "c"}},
                                           SplitCase{"a\r\n\r\nb", {"a", "", "b"}}, SplitCase{"\r\n", {""}},
                                           SplitCase{"a\n\r", {"a", ""}}));

// Rows of a list: blank lines, and lines of NUL bytes or control characters, hold none; a line with
// any other byte (a quote, a full-width blank) does.
TEST(TextLines, RowLinesLeaveOutBlankLines) {
    // The explicit length of 27 keeps the embedded NUL bytes, which a plain literal would cut off
    // at the first one.
    EXPECT_EQ(SplitRowLines(std::string("a\r\n\r\n \t\r\n\0\0\0\r\n\"\"\r\n\x81\x40\r\nb\r\n\0\0", 27)),
              (StringList{"a", "\"\"", "\x81\x40", "b"}));
    EXPECT_TRUE(SplitRowLines(std::string(4096, '\0')).empty());
    EXPECT_TRUE(SplitRowLines("\r\n\r\n").empty());
}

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

// A missing file gives nullopt, not an empty list, so callers can tell it apart from an empty
// file.
TEST(TextLines, MissingFileLoadsNothing) {
    TempFolder folder;
    EXPECT_FALSE(LoadLinesFile(folder / "missing.dat").has_value());
    EXPECT_FALSE(ReadFileBytes(folder / "missing.dat").has_value());
}

// Saving does not create folders, and the failed save leaves nothing behind.
TEST(TextLines, SaveIntoAMissingFolderFails) {
    TempFolder folder;
    EXPECT_FALSE(SaveLinesFile(folder / "no-such-folder" / "list.dat", {"a"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

} // namespace

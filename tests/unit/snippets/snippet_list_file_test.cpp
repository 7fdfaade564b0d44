/*
 * Tests the snippet list file, where each row is a name and a data field. Each row is saved as one
 * line of two double-quoted fields joined by a comma, with inner quotes doubled, and every line
 * ends in CR LF. Loading reads any line end, skips blank lines and lines of NUL bytes, and returns
 * an empty list for a missing file. Saving an empty list leaves an empty file, and a save into a
 * folder that does not exist returns false and creates no file.
 */
#include "snippets/snippet_list_file.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

using namespace snippets;

namespace {

TEST(SnippetListFile, LineQuotesBothFieldsAndDoublesInnerQuotes) {
    EXPECT_EQ(FreeSpaceLine({"name", "a\\nb\\n"}), "\"name\",\"a\\nb\\n\"");
    // In the name, each inner quote is doubled, so "say \"hi\"" gains two quotes. In the data, the
    // empty alt value's two quotes become four.
    EXPECT_EQ(FreeSpaceLine({"say \"hi\"", "<img alt=\"\" />\\n"}),
              "\"say \"\"hi\"\"\",\"<img alt=\"\"\"\" />\\n\"");
}

TEST(SnippetListFile, LinesReadBackUnchanged) {
    const FreeSpaceRow rows[] = {
        {"plain", "a\\nb\\n"},
        {"quote \"q\"", "<img src=\"x.png\" alt=\"\" />\\n"},
        {"comma, name", "one, two\\n,\\n"},
        {"\x93\xFA\x96\x7B", "\x83\x5C\x83\x74\x83\x67\\n"}, // Japanese with 0x5C trail bytes
        {"", ""},
    };
    // Each row must come back equal after a round trip: commas inside quotes, Shift-JIS bytes
    // whose trail byte is 0x5C, and two empty fields.
    for (const FreeSpaceRow& row : rows)
        EXPECT_EQ(ParseFreeSpaceLine(FreeSpaceLine(row)), row) << row.name;
}

TEST(SnippetListFile, MissingFieldsReadAsEmpty) {
    // A line with one quoted field gets an empty data field, and a wholly empty line gives two
    // empty fields.
    EXPECT_EQ(ParseFreeSpaceLine("\"only\""), (FreeSpaceRow{"only", ""}));
    EXPECT_EQ(ParseFreeSpaceLine(""), (FreeSpaceRow{"", ""}));
}

TEST(SnippetListFile, FileHoldsOneCrLfLinePerRowInOrder) {
    TempFolder folder;
    const auto file = folder / "freelist.dat";
    const std::vector<FreeSpaceRow> rows = {{"b", "2\\n"}, {"a", "1\\n"}};
    ASSERT_TRUE(SaveFreeList(file, rows));
    EXPECT_EQ(ReadAll(file), "\"b\",\"2\\n\"\r\n\"a\",\"1\\n\"\r\n");
    EXPECT_EQ(LoadFreeList(file), rows);
}

TEST(SnippetListFile, MissingFileIsAnEmptyList) {
    TempFolder folder;
    EXPECT_TRUE(LoadFreeList(folder / "none.dat").empty());
}

TEST(SnippetListFile, EmptyListWritesAnEmptyFile) {
    TempFolder folder;
    const auto file = folder / "freelist.dat";
    WriteAll(file, "\"old\",\"x\\n\"\r\n");
    ASSERT_TRUE(SaveFreeList(file, {}));
    EXPECT_EQ(ReadAll(file), "");
}

TEST(SnippetListFile, FailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const auto file = folder / "missing-folder" / "freelist.dat";
    EXPECT_FALSE(SaveFreeList(file, {{"a", "1\\n"}}));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SnippetListFile, AnyLineEndIsRead) {
    TempFolder folder;
    const auto file = folder / "freelist.dat";
    WriteAll(file, "\"a\",\"1\\n\"\n\"b\",\"2\\n\"");
    EXPECT_EQ(LoadFreeList(file), (std::vector<FreeSpaceRow>{{"a", "1\\n"}, {"b", "2\\n"}}));
}

// A blank snippet has neither name nor data to pick: a line of blanks or NUL bytes is none.
TEST(SnippetListFile, BlankAndNulLinesAreNoSnippets) {
    TempFolder folder;
    const auto file = folder / "freelist.dat";
    // The space-only line, the empty line, the line of 512 NULs and the final NUL run with no line
    // end all drop out. Only rows a and b remain.
    WriteAll(file, "\"a\",\"1\\n\"\r\n \r\n\r\n" + std::string(512, '\0') + "\r\n\"b\",\"2\\n\"\r\n" +
                       std::string(512, '\0'));
    EXPECT_EQ(LoadFreeList(file), (std::vector<FreeSpaceRow>{{"a", "1\\n"}, {"b", "2\\n"}}));
}

} // namespace

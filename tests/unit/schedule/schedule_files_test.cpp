/*
 * Tests for schedule storage. FormatScheduleRows and ParseScheduleRows map rows to tab-separated
 * lines and back, and SortPendingRows orders the pending list. SaveScheduleFiles and
 * LoadScheduleFiles keep each account's pending list in A.txt and its sent list in B.txt, in a
 * folder of its own under a temporary "tweet" root. File bytes are compared exactly, so Shift-JIS
 * bytes and CR LF line ends are checked as stored.
 */
#include "schedule/schedule_files.h"
#include "schedule/schedule_order.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

using namespace schedule;

namespace {

// "日本語" and "動画" in Shift-JIS; 0x5C as a trail byte in "表".
const std::string kJapanese = "\x93\xFA\x96\x7B\x8C\xEA";
// The round-trip tests use this word to check that the 0x5C trail byte survives formatting, saving
// and loading unchanged.
const std::string kMovieWord = "\x93\xAE\x89\xE6 \x95\x5C";

TEST(ScheduleFileFormat, LinesHoldThreeTabSeparatedFields) {
    const std::vector<ScheduleRow> rows = {{kJapanese, "", "2024/01/02 03:04:05"},
                                           {"[[MOVIE_Y]]", kMovieWord, "2024/01/02 04:00:00"}};
    // The order is caption, keyword, due time; an empty keyword leaves two tabs side by side.
    // Formatting adds no line end; the save adds CR LF (see the file round trip).
    EXPECT_EQ(FormatScheduleRows(rows),
              (std::vector<std::string>{kJapanese + "\t\t2024/01/02 03:04:05",
                                        "[[MOVIE_Y]]\t" + kMovieWord + "\t2024/01/02 04:00:00"}));
}

TEST(ScheduleFileFormat, AnyLineEndAndMissingFields) {
    // CR LF, a lone CR and a lone LF each end a line, and the last line needs no line end. Missing
    // fields come back as empty strings: "b" alone has no keyword or time.
    const auto rows = ParseScheduleRows("a\tk\tt1\r\nb\rc\tk2\n\td\t");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (ScheduleRow{"a", "k", "t1"}));
    EXPECT_EQ(rows[1], (ScheduleRow{"b", "", ""}));
    EXPECT_EQ(rows[2], (ScheduleRow{"c", "k2", ""}));
    EXPECT_EQ(rows[3], (ScheduleRow{"", "d", ""}));
}

// A row needs a text or a tag; a line of blanks or NUL bytes (the tail a crash leaves) is none.
TEST(ScheduleFileFormat, BlankAndNulLinesAreNoRows) {
    const auto rows = ParseScheduleRows("a\t\t2024/01/01 00:00:00\r\n\t\t\r\n \r\n" + std::string(100, '\0') +
                                        "\r\n\tk\t\r\n" + std::string(100, '\0'));
    // "\t\t", a single blank and both NUL runs, including the last one with no line end, make no
    // rows; "\tk\t" stays as a tag-only row.
    EXPECT_EQ(rows, (std::vector<ScheduleRow>{{"a", "", "2024/01/01 00:00:00"}, {"", "k", ""}}));
}

TEST(ScheduleOrder, ByTimeThenCaptionThenKeywordCaseIgnored) {
    std::vector<ScheduleRow> rows = {{"b", "", "2024/01/02 00:00:00"},
                                     {"B", "z", "2024/01/01 00:00:00"},
                                     {"a", "y", "2024/01/01 00:00:00"},
                                     {"A", "x", "2024/01/01 00:00:00"},
                                     {"z", "", "bad"}};
    // "A" and "a" tie when case is ignored, so the keyword decides (x before y), and "B" follows
    // them. The later date comes next, and "bad", which is no time, sorts last.
    SortPendingRows(rows);
    EXPECT_EQ(rows[0].Keyword, "x");
    EXPECT_EQ(rows[1].Keyword, "y");
    EXPECT_EQ(rows[2].Keyword, "z");
    EXPECT_EQ(rows[3].Caption, "b");
    EXPECT_EQ(rows[4].DueTime, "bad");
}

// "folder" must be declared before "root": members are built in declaration order, and root is
// made from folder's path.
class ScheduleFiles : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path root = folder / "tweet";
    void SetUp() override { std::filesystem::create_directories(root); }
};

TEST_F(ScheduleFiles, RoundTripOfJapaneseTextInShiftJisCrLf) {
    ScheduleLists lists;
    lists.pending = {{kJapanese, "", "2024/01/02 03:04:05"},
                     {"[[MOVIE_N]]", kMovieWord, "2024/01/02 05:00:00"}};
    lists.sent = {{"http://example.localhost/entry", kMovieWord, "2024/01/01 00:00:00"}};
    // Every row, the last included, is written with CR LF. A sent row may carry a web address as
    // its caption.
    ASSERT_TRUE(SaveScheduleFiles(root, "user", lists).ok);
    EXPECT_EQ(ReadAll(root / "user" / "A.txt"), kJapanese + "\t\t2024/01/02 03:04:05\r\n[[MOVIE_N]]\t" +
                                                    kMovieWord + "\t2024/01/02 05:00:00\r\n");
    EXPECT_EQ(ReadAll(root / "user" / "B.txt"),
              "http://example.localhost/entry\t" + kMovieWord + "\t2024/01/01 00:00:00\r\n");
    EXPECT_EQ(LoadScheduleFiles(root, "user"), lists);
}

TEST_F(ScheduleFiles, PendingLoadsSortedSentInFileOrder) {
    std::filesystem::create_directories(root / "user");
    // The pending file lists "late" first and mixes CR LF with LF; loading still sorts it by due
    // time.
    WriteAll(root / "user" / "A.txt", "late\t\t2024/01/03 00:00:00\r\nearly\t\t2024/01/01 00:00:00\n");
    WriteAll(root / "user" / "B.txt", "z\t\t2024/01/03 00:00:00\r\na\t\t2024/01/01 00:00:00\r\n");
    // Sent rows are not sorted: z stays before a, as in the file.
    const ScheduleLists lists = LoadScheduleFiles(root, "user");
    ASSERT_EQ(lists.pending.size(), 2u);
    EXPECT_EQ(lists.pending[0].Caption, "early");
    EXPECT_EQ(lists.pending[1].Caption, "late");
    ASSERT_EQ(lists.sent.size(), 2u);
    EXPECT_EQ(lists.sent[0].Caption, "z");
    EXPECT_EQ(lists.sent[1].Caption, "a");
}

TEST_F(ScheduleFiles, MissingFilesAreEmptyLists) {
    // An account with no folder loads as two empty lists.
    EXPECT_EQ(LoadScheduleFiles(root, "nobody"), ScheduleLists{});
}

TEST_F(ScheduleFiles, AccountNameIsTrimmedForItsFolder) {
    // "  user\t" is saved to root/user and " user " loads it back. An empty sent list still writes
    // an empty B.txt.
    ASSERT_TRUE(SaveScheduleFiles(root, "  user\t", {{{"t", "", "2024/01/01 00:00:00"}}, {}}).ok);
    EXPECT_TRUE(std::filesystem::exists(root / "user" / "A.txt"));
    EXPECT_EQ(ReadAll(root / "user" / "B.txt"), "");
    EXPECT_EQ(LoadScheduleFiles(root, " user ").pending.size(), 1u);
}

TEST_F(ScheduleFiles, EmptyAccountSavesNothing) {
    // A name that trims to nothing writes no folder or file, yet the result is ok.
    EXPECT_TRUE(SaveScheduleFiles(root, " ", {{{"t", "", ""}}, {}}).ok);
    EXPECT_TRUE(std::filesystem::is_empty(root));
}

TEST_F(ScheduleFiles, UnsafeAccountNameStaysInsideTheTweetFolder) {
    // The slash becomes "_", so "../x" names the folder ".._x" inside the root, and nothing
    // appears beside the root.
    ASSERT_TRUE(SaveScheduleFiles(root, "../x", {{{"t", "", ""}}, {}}).ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    EXPECT_TRUE(std::filesystem::exists(root / ".._x" / "A.txt"));
}

TEST_F(ScheduleFiles, AnotherAccountsFilesAreUntouched) {
    ASSERT_TRUE(
        SaveScheduleFiles(root, "other", {{{"keep", "", "2024/01/01 00:00:00"}}, {{"sent", "", ""}}}).ok);
    const std::string otherA = ReadAll(root / "other" / "A.txt");
    const std::string otherB = ReadAll(root / "other" / "B.txt");
    // Saving "user" twice, the second time with empty lists, leaves the other account's bytes as
    // they were.
    ASSERT_TRUE(SaveScheduleFiles(root, "user", {{{"new", "", "2024/01/02 00:00:00"}}, {}}).ok);
    ASSERT_TRUE(SaveScheduleFiles(root, "user", {}).ok);
    EXPECT_EQ(ReadAll(root / "other" / "A.txt"), otherA);
    EXPECT_EQ(ReadAll(root / "other" / "B.txt"), otherB);
}

TEST_F(ScheduleFiles, FailedWriteNamesTheFileKeepsTheOldOneAndStillWritesTheOther) {
    // A folder named A.txt, holding an entry, blocks that file's write.
    std::filesystem::create_directories(root / "user" / "A.txt" / "blocked");
    // Only A.txt is named as failed. The folder in its place stays, and B.txt is still written, so
    // one failure does not stop the other file.
    const SaveResult result = SaveScheduleFiles(root, "user", {{{"t", "", ""}}, {{"sent", "", ""}}});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedFiles, std::vector<std::filesystem::path>{root / "user" / "A.txt"});
    EXPECT_TRUE(std::filesystem::is_directory(root / "user" / "A.txt"));
    EXPECT_EQ(ReadAll(root / "user" / "B.txt"), "sent\t\t\r\n");
}

TEST_F(ScheduleFiles, BothFailedWritesAreNamed) {
    std::filesystem::create_directories(root / "user" / "A.txt" / "blocked");
    std::filesystem::create_directories(root / "user" / "B.txt" / "blocked");
    const SaveResult result = SaveScheduleFiles(root, "user", {{{"t", "", ""}}, {{"sent", "", ""}}});
    EXPECT_FALSE(result.ok);
    // The failed files are listed A.txt first, then B.txt.
    EXPECT_EQ(result.failedFiles,
              (std::vector<std::filesystem::path>{root / "user" / "A.txt", root / "user" / "B.txt"}));
}

} // namespace

namespace {

// Rows moved to the sent list stay in the pending file as long as the sent file cannot take them.
TEST_F(ScheduleFiles, MovedRowsStayPendingWhileTheSentFileCannotBeWritten) {
    const ScheduleLists lists{{{"later", "", "2024/01/03 00:00:00"}},
                              {{"http://blog/1", "", "2024/01/02 00:00:00"}}};
    // "moved" holds the pending rows whose sent entries are already in lists.sent.
    const std::vector<ScheduleRow> moved{{"[[MOVIE_Y]]", "cat", "2024/01/02 00:00:00"}};
    std::filesystem::create_directories(root / "user" / "B.txt" / "blocked");
    // With B.txt blocked, only it fails. A.txt is still written, with the moved rows appended
    // after the pending ones, so they stay in a file.
    const SaveResult refused = SaveScheduleFiles(root, "user", lists, moved);
    EXPECT_EQ(refused.failedFiles, std::vector<std::filesystem::path>{root / "user" / "B.txt"});
    EXPECT_EQ(ReadAll(root / "user" / "A.txt"),
              "later\t\t2024/01/03 00:00:00\r\n[[MOVIE_Y]]\tcat\t2024/01/02 00:00:00\r\n");

    std::filesystem::remove_all(root / "user" / "B.txt");
    // Once B.txt can be written, the moved rows leave A.txt. B.txt holds lists.sent as given; the
    // moved rows are not added to it a second time.
    EXPECT_TRUE(SaveScheduleFiles(root, "user", lists, moved).ok);
    EXPECT_EQ(ReadAll(root / "user" / "A.txt"), "later\t\t2024/01/03 00:00:00\r\n");
    EXPECT_EQ(ReadAll(root / "user" / "B.txt"), "http://blog/1\t\t2024/01/02 00:00:00\r\n");
}

} // namespace

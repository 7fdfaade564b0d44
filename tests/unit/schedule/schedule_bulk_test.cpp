/*
 * Tests for BuildBulkRows, which turns tweet lines and keyword lines into schedule rows. Every
 * random choice is drawn from a ScheduleScriptedRandom. Each test scripts the values it returns,
 * then checks the rows. Its recorded ranges and reseed count show which draws were made and in
 * what order.
 */
#include "schedule/schedule_bulk.h"

#include "tests/unit/schedule/schedule_test_support.h"

#include <gtest/gtest.h>

using namespace schedule;

namespace {

// A fixed daytime start, so the due times can be compared as exact strings.
WallSeconds Noon() {
    return ToWallSeconds({2024, 6, 1, 12, 0, 0});
}

// Joins caption and keyword with "|", so one comparison checks both fields and the row order.
std::vector<std::string> Captions(const std::vector<ScheduleRow>& rows) {
    std::vector<std::string> captions;
    for (const ScheduleRow& row : rows)
        captions.push_back(row.Caption + "|" + row.Keyword);
    return captions;
}

TEST(ScheduleBulk, KindLettersAreDrawnFromAListThatNeverShrinks) {
    BulkAddInput input;
    input.tweetLines = {"t1", "t2", "t3"};
    input.keywordLines = {"kw"};
    // site (range 1), then letters of "TTTM": T, M, M (queue empty: nothing), T, T; then steps.
    ScheduleScriptedRandom random({0, 0, 3, 3, 0, 0});
    // Trace: the site draw 0 picks the only site, giving [[MOVIE_Y]]. Then the letters run 0 gives
    // t1, 3 gives the keyword row, 3 finds no keyword left and adds nothing, 0 gives t2 and 0
    // gives t3. Five letter draws make four rows. Every one has range 4, so the used-up M stays in
    // the list.
    const auto rows = BuildBulkRows(input, random);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"t1|", "[[MOVIE_Y]]|kw", "t2|", "t3|"}));
    EXPECT_EQ(random.reseeds, 1);
    const std::vector<int> expectedRanges = {1, 4, 4, 4, 4, 4};
    EXPECT_EQ(std::vector<int>(random.ranges.begin(), random.ranges.begin() + 6), expectedRanges);
}

TEST(ScheduleBulk, EachRowOneFreshStepAfterTheOneBefore) {
    BulkAddInput input;
    input.tweetLines = {"a", "", "b"};
    input.interval = 0;
    input.skipNight = false;
    input.start = Noon();
    // letters 0, 0; then per row sign and spread: -0, +29
    ScheduleScriptedRandom random({0, 0, 0, 0, 1, 29});
    // The empty middle line makes no row. Due times chain from the previous row, not from the
    // start: 12:00:00 plus a step with sign 0 and spread 0 gives 12:05:00, then sign 1 and spread
    // 29 gives 12:10:29.
    const auto rows = BuildBulkRows(input, random);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ScheduleRow{"a", "", "2024/06/01 12:05:00"}));
    EXPECT_EQ(rows[1], (ScheduleRow{"b", "", "2024/06/01 12:10:29"}));
    // Each row draws one sign with range 2 and one spread with range 30, and nothing is drawn
    // after them.
    EXPECT_EQ(std::vector<int>(random.ranges.end() - 4, random.ranges.end()),
              (std::vector<int>{2, 30, 2, 30}));
}

TEST(ScheduleBulk, NightSkipDrawsFreshStepsUntilMorning) {
    BulkAddInput input;
    input.tweetLines = {"a"};
    input.interval = 3;
    input.start = ToWallSeconds({2024, 6, 1, 23, 30, 0});
    // letter, then steps: +1s each time, so the drift shows every step was drawn anew
    ScheduleScriptedRandom random({0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Nine steps, each one hour and one second under this script, run from 23:30:00 past the night
    // to 08:30:09. The nine extra seconds show each step was drawn anew rather than reused or
    // skipped.
    const auto rows = BuildBulkRows(input, random);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].DueTime, "2024/06/02 08:30:09");
}

TEST(ScheduleBulk, SitesAreDrawnAmongTheTickedOnesPerKeyword) {
    BulkAddInput input;
    input.keywordLines = {"k1", "k2"};
    input.sites = {false, true, false, true};
    // Two sites are ticked, so each keyword draws with range 2 among them only. Draw 1 takes the
    // second ticked site (N) for k1 and draw 0 takes the first (D) for k2.
    ScheduleScriptedRandom random({1, 0, 0, 0});
    const auto rows = BuildBulkRows(input, random);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"[[MOVIE_N]]|k1", "[[MOVIE_D]]|k2"}));
    EXPECT_EQ(random.ranges[0], 2);
    EXPECT_EQ(random.ranges[1], 2);
}

TEST(ScheduleBulk, LinesAreStoredTrimmedAndClean) {
    BulkAddInput input;
    input.tweetLines = {"\x81\x40 tweet\tone \x81\x40", "\x81\x40", "  "};
    input.keywordLines = {" \x81\x40key\x81\x40"};
    input.sites = {false, false, true, false};
    ScheduleScriptedRandom random({0, 1});
    // The \x81\x40 pairs and ASCII blanks at both ends are trimmed, and the inner tab becomes one
    // blank. Lines left empty after trimming make no rows.
    const auto rows = BuildBulkRows(input, random);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"[[MOVIE_F]]|key", "tweet one|"}));
}

TEST(ScheduleBulk, KeywordsWithoutATickedSiteAddNothing) {
    BulkAddInput input;
    input.keywordLines = {"k"};
    input.sites = {false, false, false, false};
    ScheduleScriptedRandom random;
    // Nothing is scripted here, yet the call still returns: a keyword with no ticked site makes no
    // row.
    EXPECT_TRUE(BuildBulkRows(input, random).empty());
}

TEST(ScheduleBulk, NothingToAddGivesNoRows) {
    ScheduleScriptedRandom random;
    // Even empty input reseeds the generator once.
    EXPECT_TRUE(BuildBulkRows({}, random).empty());
    EXPECT_EQ(random.reseeds, 1);
}

} // namespace

/*
 * Tests the scheduling time helpers: drawing a randomized step around one of seven fixed
 * intervals, writing and reading due times in the "YYYY/MM/DD hh:mm:ss" text form, the night
 * window, picking the next due time from the latest pending entry, and the swappable wall clock.
 * Randomness comes from ScheduleScriptedRandom, so each draw is fixed and the ranges asked for can
 * be checked afterwards. Calendar fields are turned into WallSeconds through At.
 */
#include "schedule/schedule_time.h"

#include "tests/unit/schedule/schedule_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// The second defaults to 0, so most cases give only the hour and the minute.
WallSeconds At(int year, int month, int day, int hour, int minute, int second = 0) {
    return ToWallSeconds({year, month, day, hour, minute, second});
}

// One row of the interval table: the interval index and its nominal length in seconds.
struct IntervalCase {
    int index;
    int seconds;
};

// gtest calls this PrintTo to name each parameter in failure output instead of dumping raw bytes.
void PrintTo(const IntervalCase& c, std::ostream* out) {
    *out << "interval " << c.index << " (" << c.seconds << " s)";
}

class IntervalStep : public ::testing::TestWithParam<IntervalCase> {};

// DrawStep draws twice: Random(2) for the sign, then Random(bound) for the spread, where bound is
// a tenth of the interval. For 300 s the bound is 30. Sign 0 with spread 29 gives 300 - 29 = 271,
// which is seconds - bound + 1. Sign 1 with spread 29 gives 329. Sign 1 with spread 0 gives
// exactly 300. The step therefore stays strictly within a tenth of the interval.
TEST_P(IntervalStep, SignIsDrawnFirstThenTheSpreadBelowATenth) {
    const IntervalCase c = GetParam();
    const int bound = c.seconds / 10;
    ScheduleScriptedRandom smallest({0, bound - 1});
    EXPECT_EQ(DrawStep(c.index, smallest), c.seconds - bound + 1);
    // The ranges record shows the order of the draws: the sign range 2 first, then the spread
    // range.
    EXPECT_EQ(smallest.ranges, (std::vector<int>{2, bound}));
    ScheduleScriptedRandom largest({1, bound - 1});
    EXPECT_EQ(DrawStep(c.index, largest), c.seconds + bound - 1);
    ScheduleScriptedRandom exact({1, 0});
    EXPECT_EQ(DrawStep(c.index, exact), c.seconds);
}

// Seven intervals, from 300 s up to 21600 s. Each is divisible by 10, so the bound is always a
// whole number.
INSTANTIATE_TEST_SUITE_P(Table, IntervalStep,
                         ::testing::Values(IntervalCase{0, 300}, IntervalCase{1, 600}, IntervalCase{2, 1800},
                                           IntervalCase{3, 3600}, IntervalCase{4, 7200},
                                           IntervalCase{5, 10800}, IntervalCase{6, 21600}));

// ValidInterval maps any index outside 0..6 to 2, which is 1800 s. DrawStep uses that same
// fallback, so sign 0 with spread 0 gives exactly 1800.
TEST(ScheduleInterval, OutOfRangeIndexReadsAsThirtyMinutes) {
    for (int index : {-1, 7, 99}) {
        EXPECT_EQ(ValidInterval(index), 2) << index;
        EXPECT_EQ(IntervalSeconds(index), 1800) << index;
        ScheduleScriptedRandom random({0, 0});
        EXPECT_EQ(DrawStep(index, random), 1800) << index;
    }
}

// Fields are zero-padded to two digits, and a leap day round-trips. The 1850 case shows that dates
// before 1970 also format.
TEST(ScheduleDueTime, FormatAndReadRoundTrip) {
    const WallSeconds t = At(2024, 2, 29, 23, 5, 9);
    EXPECT_EQ(FormatDueTime(t), "2024/02/29 23:05:09");
    EXPECT_EQ(ReadDueTime("2024/02/29 23:05:09"), t);
    EXPECT_EQ(FormatDueTime(At(1850, 1, 2, 3, 4, 5)), "1850/01/02 03:04:05");
}

// Only the digits at fixed positions are read. Any separator characters are accepted, and text
// after the 19th character is ignored.
TEST(ScheduleDueTime, PartsAreReadAtFixedPositionsOnly) {
    EXPECT_EQ(ReadDueTime("2024-01-02T03.04.05"), At(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(ReadDueTime("2024/01/02 03:04:05 trailing"), At(2024, 1, 2, 3, 4, 5));
}

// Each of these is rejected: empty text, month 13, a day past the month's end, Feb 29 in a
// non-leap year, hour 24, minute 60, non-digits, a one-digit hour that shifts every later
// position, missing seconds, year zero, and a sign in the month.
TEST(ScheduleDueTime, MalformedTimesDoNotRead) {
    for (const char* text :
         {"", "2024/13/01 10:00:00", "2024/02/30 10:00:00", "2023/02/29 10:00:00", "2024/01/01 24:00:00",
          "2024/01/01 10:60:00", "abcd/01/01 10:00:00", "2024/01/01 9:00:00", "2024/01/01 10:00",
          "0000/01/01 00:00:00", "2024/-1/01 10:00:00"}) {
        EXPECT_FALSE(ReadDueTime(text)) << text;
    }
}

// Night runs from 00:00:00 through 07:59:59. Both 08:00 and the late evening count as day.
TEST(ScheduleNightSkip, NightIsMidnightToBeforeEight) {
    EXPECT_TRUE(IsNight(At(2024, 5, 1, 0, 0)));
    EXPECT_TRUE(IsNight(At(2024, 5, 1, 7, 59, 59)));
    EXPECT_FALSE(IsNight(At(2024, 5, 1, 8, 0)));
    EXPECT_FALSE(IsNight(At(2024, 5, 1, 23, 59, 59)));
}

// times holds the pending due-time texts, and draws holds the scripted answers for the step.
struct NextCase {
    const char* name;
    std::vector<std::string> times;
    int interval;
    bool skipNight;
    std::vector<int> draws;
    const char* expected;
};

void PrintTo(const NextCase& c, std::ostream* out) {
    *out << c.name;
}

class NextDue : public ::testing::TestWithParam<NextCase> {};

// now is fixed at 2024/06/01 12:34:56. Every case without a usable latest time expects exactly
// that value back.
TEST_P(NextDue, FollowsTheLatestPendingTime) {
    const NextCase& c = GetParam();
    ScheduleScriptedRandom random(c.draws);
    const WallSeconds now = At(2024, 6, 1, 12, 34, 56);
    EXPECT_EQ(FormatDueTime(NextDueTime(c.times, c.interval, c.skipNight, now, random)), c.expected);
}

// Worked case: in LatestByText the latest text is 11:00 even though it sits in the middle of the
// list. Interval 0 is 300 s with bound 30, and draws {1, 29} give a +29 spread, so the step is 329
// s and the result is 11:05:29. A malformed or impossible latest entry gives now, without any
// step.
INSTANTIATE_TEST_SUITE_P(
    Rules, NextDue,
    ::testing::Values(
        NextCase{"EmptyListIsNowWithoutStepOrSkip", {}, 4, true, {}, "2024/06/01 12:34:56"},
        NextCase{"NightSkipAcrossMidnightKeepsTheStep",
                 {"2024/05/31 23:50:00"},
                 4,
                 true,
                 {0, 0},
                 "2024/06/01 09:50:00"},
        NextCase{
            "NightSkipOffMayLandAtNight", {"2024/05/31 23:50:00"}, 4, false, {0, 0}, "2024/06/01 01:50:00"},
        NextCase{"LatestByTextNotByListOrder",
                 {"2024/05/31 10:00:00", "2024/05/31 11:00:00", "2024/05/31 09:00:00"},
                 0,
                 false,
                 {1, 29},
                 "2024/05/31 11:05:29"},
        NextCase{"MalformedLatestIsNow", {"2024/05/31 10:00:00", "x"}, 2, false, {}, "2024/06/01 12:34:56"},
        NextCase{"InvalidDateLatestIsNow", {"2024/13/31 10:00:00"}, 2, true, {}, "2024/06/01 12:34:56"},
        NextCase{"OutOfRangeIntervalStepsThirtyMinutes",
                 {"2024/05/31 07:00:00"},
                 9,
                 true,
                 {0, 0},
                 "2024/05/31 08:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Comparison is by text, so "2024/99/31" ranks as the latest entry; it does not read, and so there
// is no result. The third check shows that the latest entry is found even when it comes first in
// the list.
TEST(ScheduleLatest, EmptyOrUnreadableHasNoLatestTime) {
    EXPECT_FALSE(LatestPendingTime({}));
    EXPECT_FALSE(LatestPendingTime({"2024/05/31 10:00:00", "2024/99/31 10:00:00"}));
    EXPECT_EQ(LatestPendingTime({"2024/05/31 10:00:00", "2023/12/31 23:00:00"}), At(2024, 5, 31, 10, 0));
}

// A time counts as due when it is at or before now, and equality is due. Unreadable texts are
// never due.
TEST(ScheduleDue, DueAtOrAfterItsTime) {
    const WallSeconds now = At(2024, 6, 1, 12, 0, 0);
    EXPECT_TRUE(IsDue("2024/06/01 12:00:00", now));
    EXPECT_TRUE(IsDue("2020/01/01 00:00:00", now));
    EXPECT_FALSE(IsDue("2024/06/01 12:00:01", now));
    EXPECT_FALSE(IsDue("2024/13/01 12:00:00", now));
    EXPECT_FALSE(IsDue("2024/06/01 1:00:00", now));
    EXPECT_FALSE(IsDue("", now));
}

// The clock is process-wide. The test therefore clears it with an empty function before ending,
// and the real clock can only be checked from below.
TEST(ScheduleClock, TestClockReplacesTheWallClock) {
    SetWallClockForTests([] { return At(2030, 1, 2, 3, 4, 5); });
    EXPECT_EQ(CurrentWallSeconds(), At(2030, 1, 2, 3, 4, 5));
    SetWallClockForTests({});
    EXPECT_GT(CurrentWallSeconds(), At(2020, 1, 1, 0, 0));
}

} // namespace

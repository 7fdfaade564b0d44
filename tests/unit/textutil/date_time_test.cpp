/*
 * Tests TDateTime, a double counting days from 1899-12-30 with the time of day as the fraction. It
 * checks encoding and decoding of the fields and the "yyyy/mm/dd hh:nn:ss" text form, both
 * formatted and parsed. It also checks Now, whole Unix seconds, and the local-to-UTC shift. The
 * time-zone tests set TZ through ScopedTimeZone, so LocalToUtc and Now follow the zone each test
 * names.
 */
#include "textutil/date_time.h"
#include "textutil/helper_datetime.h"
#include "textutil/toolstd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
  public:
    // Keeps any TZ value already set so the destructor can restore it. tzset makes the C time
    // functions read the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // When TZ was unset before, it is removed again rather than set to an empty string,
            // which the C library may read as a different zone.
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

// One second as a fraction of a day.
constexpr double kSecond = 1.0 / 86400.0;

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

TEST(DateTime, DaysSince1899WithTheTimeAsFraction) {
    EXPECT_DOUBLE_EQ(At(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(At(1970, 1, 1), 25569.0);
    // Day 36526 plus 0.5 for noon.
    EXPECT_DOUBLE_EQ(At(2000, 1, 1, 12), 36526.5);
    // Before day zero, the integer part is the day and the fraction is the time as an absolute
    // value: day -1 at 06:00 is -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(At(1899, 12, 29, 6), -1.25);
}

TEST(DateTime, DecodeGivesTheFieldsBack) {
    const TDateTime values[] = {At(2026, 12, 14, 23, 59, 59, 999), At(2024, 2, 29, 0, 0, 0, 1),
                                At(1899, 12, 29, 6), At(1601, 1, 1, 13, 14, 15)};
    for (const TDateTime value : values) {
        const DateTimeFields f = DecodeDateTime(value);
        EXPECT_DOUBLE_EQ(EncodeDateTime(f), value);
    }
    // Decoding that negative value still gives day 29 at hour 6.
    const DateTimeFields f = DecodeDateTime(At(1899, 12, 29, 6));
    EXPECT_EQ(f.day, 29);
    EXPECT_EQ(f.hour, 6);
}

TEST(DateTime, FormatAndParseTheFileForm) {
    EXPECT_EQ(FormatDateTime(At(2026, 3, 4, 5, 6, 7)), "2026/03/04 05:06:07");
    EXPECT_EQ(ParseDateTime("2026/03/04 05:06:07"), At(2026, 3, 4, 5, 6, 7));
    // One-digit month, day and hour are accepted.
    EXPECT_EQ(ParseDateTime("2026/3/4 5:06:07"), At(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(ParseDateTime("2026/03/04"), At(2026, 3, 4));
    // A date alone parses, but a time without seconds, a two-digit year, an impossible date, hour
    // 24 or trailing text all give no value.
    const char* bad[] = {"",
                         "abc",
                         "2026/02/30 00:00:00",
                         "2026/13/01",
                         "26/03/04",
                         "2026/03/04 24:00:00",
                         "2026/03/04 05:06:07x",
                         "2026/03/04 05:06"};
    for (const char* text : bad) {
        EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
    }
}

TEST(DateTime, NowIsTheLocalWallClock) {
    ScopedTimeZone zone("UTC");
    // With TZ at UTC, local time equals UTC, so Now is 25569 (1970-01-01) plus the elapsed seconds
    // as days, within 5 seconds.
    const double expected = 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
    EXPECT_NEAR(Now(), expected, 5 * kSecond);
}

TEST(ToUnixSeconds, WholeSecondsSince1970) {
    struct Case {
        TDateTime value;
        std::uint32_t seconds;
    };
    // Milliseconds are dropped, so 1.999 s gives 1. 2106-02-07 06:28:15 is the largest value that
    // fits in 32 unsigned bits.
    const Case cases[] = {
        {At(1970, 1, 1), 0},
        {At(1970, 1, 2), 24 * 60 * 60},
        {At(1970, 1, 1, 0, 0, 1, 999), 1},
        {At(2038, 1, 19, 3, 14, 7), 2147483647u},
        {At(2106, 2, 7, 6, 28, 15), 4294967295u},
        {At(2026, 12, 14, 14, 0, 0, 500), 1797256800u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUnixSeconds(c.value), c.seconds) << FormatDateTime(c.value);
    }
}

TEST(LocalToUtc, ZoneWithoutDaylightSaving) {
    ScopedTimeZone zone("Asia/Tokyo");
    // Tokyo is UTC+9 all year, so 09:00 local is 00:00 UTC. The milliseconds survive a shift back
    // across the year boundary.
    EXPECT_NEAR(LocalToUtc(At(2026, 6, 1, 9)), At(2026, 6, 1, 0), 0.001 * kSecond);
    EXPECT_NEAR(LocalToUtc(At(2026, 1, 1, 0, 0, 0, 250)), At(2025, 12, 31, 15, 0, 0, 250), 0.001 * kSecond);
}

TEST(LocalToUtc, ZoneWithDaylightSavingUsesTheRuleOfTheDay) {
    // A named zone and its POSIX rule: UTC+1, with summer time from the last Sunday of March to
    // the last Sunday of October at 03:00.
    const char* zones[] = {"Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"};
    for (const char* name : zones) {
        ScopedTimeZone zone(name);
        EXPECT_NEAR(LocalToUtc(At(2026, 1, 15, 12)), At(2026, 1, 15, 11), 0.001 * kSecond) << name;
        // In July the summer offset of two hours applies.
        EXPECT_NEAR(LocalToUtc(At(2026, 7, 15, 12)), At(2026, 7, 15, 10), 0.001 * kSecond) << name;
        // Daylight saving ends on 2026-10-25 at 03:00 local: a day later the standard offset holds.
        EXPECT_NEAR(LocalToUtc(At(2026, 10, 24, 12)), At(2026, 10, 24, 10), 0.001 * kSecond) << name;
        EXPECT_NEAR(LocalToUtc(At(2026, 10, 26, 12)), At(2026, 10, 26, 11), 0.001 * kSecond) << name;
    }
}

TEST(LocalToUtc, FeedsUnixSecondsForSignatures) {
    ScopedTimeZone zone("Asia/Tokyo");
    // 09:00 on 1970-01-01 in Tokyo is the Unix epoch.
    EXPECT_EQ(ToUnixSeconds(LocalToUtc(At(1970, 1, 1, 9))), 0u);
}

} // namespace

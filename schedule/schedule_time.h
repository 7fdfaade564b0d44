#pragma once

#include "textutil/date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RandomSource;
}

// The time rules of the schedule over plain local wall-clock values.
namespace schedule {

// Local wall-clock time in whole seconds from 1899-12-30 00:00:00; no time zone involved.
using WallSeconds = std::int64_t;

WallSeconds ToWallSeconds(const DateTimeFields& fields);
DateTimeFields FromWallSeconds(WallSeconds time);
// A date-time value truncated to the second.
WallSeconds WallSecondsOf(TDateTime value);
TDateTime ToDateTime(WallSeconds time);

// The current local time; tests may put a clock of their own in its place (an empty one restores it).
WallSeconds CurrentWallSeconds();
void SetWallClockForTests(std::function<WallSeconds()> clock);

// "yyyy/mm/dd hh:nn:ss".
std::string FormatDueTime(WallSeconds time);
// A due time read at the fixed positions year 1-4, month 6-7, day 9-10, hour 12-13, minute 15-16,
// second 18-19 (the characters between them are not looked at). Nothing when a part is no integer,
// reads as -1, or the parts make no valid date and time.
std::optional<WallSeconds> ReadDueTime(std::string_view text);

// The interval choices: "5分", "10分", "30分", "1時間", "2時間", "3時間", "6時間".
inline constexpr int kIntervalCount = 7;
inline constexpr int kDefaultInterval = 2;
// An index outside the table reads as the default, so that every step is positive.
int ValidInterval(int index);
int IntervalSeconds(int index);

// One step of about the interval: the sign is drawn first (a draw below 2), then r below a tenth of
// the interval; the step is the interval minus r for sign 0, plus r for sign 1.
int DrawStep(int interval, platform::RandomSource& random);

// The hours 00:00 to 07:59 that the night skip leaves out.
bool IsNight(WallSeconds time);

// The latest readable due time of the pending list: the texts are sorted and the last one read.
// Nothing when the list is empty or the last text does not read as a due time.
std::optional<WallSeconds> LatestPendingTime(const std::vector<std::string>& dueTimes);

// Due time of a single add: now for an empty list or an unreadable latest time; otherwise the latest
// time plus one step, and with the night skip the same step again while the time is in the night.
WallSeconds NextDueTime(const std::vector<std::string>& dueTimes, int interval, bool skipNight,
                        WallSeconds now, platform::RandomSource& random);

// True when the row's time has come: the due time reads and is not later than now.
bool IsDue(std::string_view dueTime, WallSeconds now);

} // namespace schedule

/*
 * Converts between date-time fields, due-time text and whole-second wall-clock counts, and builds
 * the scheduling rules on top of them. ReadDueTime reads fixed positions, checks that the fields
 * form a real date and time, and counts seconds from the day number of the date-time library.
 * FromWallSeconds reverses this with a floor division, so times before the epoch still split into
 * a day and a non-negative second of that day. NextDueTime takes the latest pending time, adds one
 * randomly drawn step and, with the night skip, adds it again while the result falls in the night.
 * A test clock kept in a function-local static replaces the real clock whenever it is set.
 */
#include "schedule/schedule_time.h"

#include "platform/random_source.h"
#include "schedule/schedule_order.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace schedule {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::array<int, kIntervalCount> kIntervalMinutes = {5, 10, 30, 60, 120, 180, 360};

// When this is empty, CurrentWallSeconds reads the real clock.
std::function<WallSeconds()>& TestClock() {
    static std::function<WallSeconds()> clock;
    return clock;
}

// Rounds toward negative infinity. FloorDiv(-1, 86400) is -1 where plain division gives 0, so one
// second before the epoch becomes day -1 at 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// A part of the due time as an integer: leading blanks, an optional sign and digits, nothing else.
std::optional<int> ReadPart(std::string_view text, std::size_t position, std::size_t length) {
    // A text too short to reach the part reads as nothing. A part cut short by the end of the text
    // is read only as far as the text goes.
    if (position >= text.size())
        return std::nullopt;
    std::string_view part = text.substr(position, length);
    while (!part.empty() && part.front() == ' ')
        part.remove_prefix(1);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (char c : part)
        value = value * 10 + (c - '0');
    if (negative)
        value = -value;
    if (value == -1)
        return std::nullopt;
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsValid(const DateTimeFields& f) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1)
        return false;
    // February has 29 days only in leap years: 2000 and 2024 are leap years, 1900 is not.
    const int days = f.month == 2 && IsLeapYear(f.year) ? 29 : kDays[f.month - 1];
    return f.day <= days && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 &&
           f.second <= 59;
}

} // namespace

WallSeconds ToWallSeconds(const DateTimeFields& fields) {
    const auto day = static_cast<std::int64_t>(EncodeDateTime({fields.year, fields.month, fields.day}));
    // The result is the day number times 86400 plus the second of the day. For example, 01:02:03
    // adds 3723.
    return day * kSecondsPerDay + (fields.hour * 60 + fields.minute) * 60 + fields.second;
}

DateTimeFields FromWallSeconds(WallSeconds time) {
    const std::int64_t day = FloorDiv(time, kSecondsPerDay);
    // Because the day was floored, this value always lies in 0..86399.
    auto seconds = static_cast<int>(time - day * kSecondsPerDay);
    DateTimeFields fields = DecodeDateTime(static_cast<TDateTime>(day));
    fields.hour = seconds / 3600;
    seconds %= 3600;
    fields.minute = seconds / 60;
    fields.second = seconds % 60;
    return fields;
}

WallSeconds WallSecondsOf(TDateTime value) {
    DateTimeFields fields = DecodeDateTime(value);
    // Milliseconds are dropped, not rounded, before the fields are counted.
    fields.millisecond = 0;
    return ToWallSeconds(fields);
}

TDateTime ToDateTime(WallSeconds time) {
    return EncodeDateTime(FromWallSeconds(time));
}

WallSeconds CurrentWallSeconds() {
    // TestClock() is called twice: once to see whether a clock is set, and once to call it.
    return TestClock() ? TestClock()() : WallSecondsOf(Now());
}

void SetWallClockForTests(std::function<WallSeconds()> clock) {
    TestClock() = std::move(clock);
}

std::string FormatDueTime(WallSeconds time) {
    return FormatDateTime(ToDateTime(time));
}

std::optional<WallSeconds> ReadDueTime(std::string_view text) {
    const auto year = ReadPart(text, 0, 4);
    const auto month = ReadPart(text, 5, 2);
    const auto day = ReadPart(text, 8, 2);
    const auto hour = ReadPart(text, 11, 2);
    const auto minute = ReadPart(text, 14, 2);
    const auto second = ReadPart(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    const DateTimeFields fields{*year, *month, *day, *hour, *minute, *second};
    if (!IsValid(fields))
        return std::nullopt;
    return ToWallSeconds(fields);
}

int ValidInterval(int index) {
    return index >= 0 && index < kIntervalCount ? index : kDefaultInterval;
}

int IntervalSeconds(int index) {
    // Minutes are multiplied by 60 after the index is made valid. Index 3 gives 3600 seconds, and
    // any invalid index gives 1800.
    return kIntervalMinutes[static_cast<std::size_t>(ValidInterval(index))] * 60;
}

int DrawStep(int interval, platform::RandomSource& random) {
    const int seconds = IntervalSeconds(interval);
    // The two draws always come in this order, sign first and then spread, so a scripted random
    // source must answer in the same order. For index 2 (1800 s) the spread is below 180, so the
    // step lies in 1621..1979.
    const int sign = random.Random(2);
    const int spread = random.Random(seconds / 10);
    return sign == 0 ? seconds - spread : seconds + spread;
}

bool IsNight(WallSeconds time) {
    // Only the hour counts: 07:59:59 is night, but 08:00:00 is not.
    return FromWallSeconds(time).hour < 8;
}

std::optional<WallSeconds> LatestPendingTime(const std::vector<std::string>& dueTimes) {
    if (dueTimes.empty())
        return std::nullopt;
    // Picks the largest text by schedule text order instead of parsing every row. The fixed-width
    // "yyyy/mm/dd hh:nn:ss" text orders the same way as the time it holds, and only the winning
    // text is parsed.
    return ReadDueTime(*std::max_element(dueTimes.begin(), dueTimes.end(), ScheduleTextLess));
}

WallSeconds NextDueTime(const std::vector<std::string>& dueTimes, int interval, bool skipNight,
                        WallSeconds now, platform::RandomSource& random) {
    const std::optional<WallSeconds> latest = LatestPendingTime(dueTimes);
    if (!latest)
        return now;
    const int step = DrawStep(interval, random);
    WallSeconds due = *latest + step;
    // The same drawn step is added again each time, never redrawn. With the smallest step, 271 s
    // at index 0, getting past eight night hours takes over a hundred passes. The loop always ends
    // because every step is positive.
    while (skipNight && IsNight(due))
        due += step;
    return due;
}

bool IsDue(std::string_view dueTime, WallSeconds now) {
    const std::optional<WallSeconds> due = ReadDueTime(dueTime);
    // An unreadable time is never due. A time exactly equal to now is due.
    return due && *due <= now;
}

} // namespace schedule

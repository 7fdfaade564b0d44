/*
 * Converts dates and times to and from TDateTime, a day count from 1899-12-30 whose fraction is
 * the time of day. Before that day the time is subtracted from the negative day number, so the
 * fraction always counts forward from midnight. EncodeDateTime and DecodeDateTime go through a
 * count of days from 1970-01-01, by the civil-day functions below, with kDaysTo1899 as the offset
 * between the two counts. Now fills the fields from the local clock. FormatDateTime writes
 * "YYYY/MM/DD hh:mm:ss", and ParseDateTime reads that form, with or without the time part, and
 * rejects impossible dates.
 */
#include "textutil/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // The year is taken to begin in March so that the leap day is its last day; January and
    // February count in the year before.
    year -= month <= 2;
    // Rounds down for negative years, where plain division would round toward zero.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Days since March 1: March gives (153*0+2)/5 = 0, and January gives (153*10+2)/5 = 306.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year becomes 1969, era 4 and day of era 135080, and 4*146097 + 135080 =
    // 719468, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    // Rounds down for days before the shift's start, like the era step above.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365; a full 146097-day era maps to year 399, not
    // 400.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Month indexes 0 to 9 are March to December, and 10 and 11 are January and February.
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February go back into the following civil year.
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

// Constant-initialised, so date-times built in other files' static initialisers are right too.
constexpr std::int64_t kDaysTo1899 = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12; ParseDateTime checks it before calling.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads 1 to maxDigits decimal digits at pos; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& value) {
    const std::size_t start = pos;
    value = 0;
    // Stops at maxDigits, at a non-digit or at the end; a sign is not read, so a value is never
    // negative.
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

bool Expect(std::string_view text, std::size_t& pos, char separator) {
    if (pos < text.size() && text[pos] == separator) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

TDateTime EncodeDateTime(const DateTimeFields& fields) {
    const auto date = static_cast<double>(
        DaysFromCivil(fields.year, static_cast<unsigned>(fields.month), static_cast<unsigned>(fields.day)) -
        kDaysTo1899);
    // For example, 1900-01-01 12:00 is day 2 plus 43200000/86400000, which encodes as 2.5.
    const double time = static_cast<double>(((fields.hour * 60 + fields.minute) * 60 + fields.second) * 1000 +
                                            fields.millisecond) /
                        static_cast<double>(kMsPerDay);
    // For 1899-12-29 06:00 this gives -1 - 0.25 = -1.25 rather than -0.75.
    return date < 0 ? date - time : date + time;
}

DateTimeFields DecodeDateTime(TDateTime value) {
    // Rounding to whole milliseconds first keeps a value just under midnight from decoding with a
    // garbled last digit.
    const std::int64_t totalMs = std::llround(value * static_cast<double>(kMsPerDay));
    // Division toward zero matches the encoding: -1.25 gives day -1 and, from the magnitude,
    // 21600000 ms, which is 06:00.
    const std::int64_t days = totalMs / kMsPerDay;
    std::int64_t timeMs = (totalMs < 0 ? -totalMs : totalMs) % kMsPerDay;
    DateTimeFields fields;
    CivilFromDays(days + kDaysTo1899, fields.year, fields.month, fields.day);
    fields.millisecond = static_cast<int>(timeMs % 1000);
    timeMs /= 1000;
    fields.second = static_cast<int>(timeMs % 60);
    timeMs /= 60;
    fields.minute = static_cast<int>(timeMs % 60);
    fields.hour = static_cast<int>(timeMs / 60);
    return fields;
}

TDateTime Now() {
    std::timespec now{};
    // Nanoseconds since the epoch in UTC, turned into local fields below; the milliseconds come
    // from tv_nsec.
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)});
}

std::string FormatDateTime(TDateTime value) {
    const DateTimeFields f = DecodeDateTime(value);
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return text;
}

std::optional<TDateTime> ParseDateTime(std::string_view text) {
    DateTimeFields f;
    std::size_t pos = 0;
    // ReadNumber stops at four digits, so position 4 means the year has exactly four: "24/01/02"
    // is refused.
    if (!ReadNumber(text, pos, 4, f.year) || pos != 4 || !Expect(text, pos, '/') ||
        !ReadNumber(text, pos, 2, f.month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, f.day)) {
        return std::nullopt;
    }
    // The time part is optional; when present it must be complete and end the text.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 2, f.hour) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 2, f.minute) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, 2, f.second) || pos != text.size()) {
            return std::nullopt;
        }
    }
    // The day is checked against its month, so "2023/02/29" is refused while "2024/02/29" passes.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) || f.hour > 23 ||
        f.minute > 59 || f.second > 59) {
        return std::nullopt;
    }
    return EncodeDateTime(f);
}

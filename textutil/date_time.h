#pragma once

#include <optional>
#include <string>
#include <string_view>

// The date-time value the system keeps: days since 1899-12-30 00:00, the time of day as the fraction.
// Before that day the value is negative and the fraction still counts forward from midnight
// (-1.25 is 1899-12-29 06:00), as the class library did.
using TDateTime = double;

struct DateTimeFields {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Builds the value from calendar fields (the fields are taken as given, not checked).
TDateTime EncodeDateTime(const DateTimeFields& fields);
// The calendar fields, rounded to the millisecond.
DateTimeFields DecodeDateTime(TDateTime value);

// The current local time (the wall clock, not the scaled program clock).
TDateTime Now();

// "yyyy/mm/dd hh:nn:ss", the form the data files keep.
std::string FormatDateTime(TDateTime value);
// Reads "yyyy/mm/dd hh:nn:ss" (or "yyyy/mm/dd" alone); nothing when the text is not a valid date-time.
std::optional<TDateTime> ParseDateTime(std::string_view text);

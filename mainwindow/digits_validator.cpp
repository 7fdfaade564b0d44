/*
 * Accepts only ASCII 0-9, and empty text too; full-width digits or any other character make the
 * whole text Invalid, never Intermediate.
 */
#include "mainwindow/digits_validator.h"

#include <algorithm>

QValidator::State DigitsValidator::validate(QString& input, int&) const {
    const bool digits = std::all_of(input.cbegin(), input.cend(),
                                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    return digits ? Acceptable : Invalid;
}

/*
 * Checks that DigitsValidator accepts only text made of ASCII 0 to 9, including empty text. Signs,
 * spaces, letters and full-width digits are rejected outright as Invalid.
 */
#include "mainwindow/digits_validator.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitsValidator, TakesAsciiDigitsOnly) {
    const struct {
        const char16_t* text;
        QValidator::State state;
    } cases[] = {
        {u"", QValidator::Acceptable}, {u"0123456789", QValidator::Acceptable},
        {u"12a", QValidator::Invalid}, {u"-1", QValidator::Invalid},
        {u"1 2", QValidator::Invalid}, {u"\uFF11\uFF12", QValidator::Invalid}, // full-width digits
    };
    DigitsValidator validator;
    for (const auto& c : cases) {
        QString text = QString::fromUtf16(c.text);
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.state) << text.toStdString();
    }
}

} // namespace

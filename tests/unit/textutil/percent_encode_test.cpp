/*
 * Checks PercentEncode by table: letters, digits and the listed punctuation pass unchanged, a
 * blank becomes a plus, and every other byte, zero included, becomes upper-case percent-hex.
 */
#include "textutil/percent_encode.h"

#include <gtest/gtest.h>

TEST(PercentEncode, KeepsTheSafeSetAndEncodesEverythingElse) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"azAZ09*@._-$!'()", "azAZ09*@._-$!'()"},
        {"a b", "a+b"},
        {"a+b=c&d%e~f", "a%2Bb%3Dc%26d%25e%7Ef"},
        {"/:?#\"", "%2F%3A%3F%23%22"},
        {std::string("\x88\x9F\x00\xFF", 4), "%88%9F%00%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
}

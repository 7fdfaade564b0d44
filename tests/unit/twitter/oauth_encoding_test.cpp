/*
 * Checks OAuthEncode, which keeps only letters, digits and -._~ and writes every other byte as
 * upper-case percent-hex, and FixUpQuery, which turns a form-encoded query into that same
 * encoding.
 */
#include "twitter/oauth_encoding.h"

#include "textutil/percent_encode.h"

#include <gtest/gtest.h>

TEST(OAuthEncode, KeepsOnlyTheUnreservedSet) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"azAZ09-._~", "azAZ09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"*@$!'(),", "%2A%40%24%21%27%28%29%2C"},
        {"=&%/:?", "%3D%26%25%2F%3A%3F"},
        {std::string("\xE3\x81\x82\x00\xFF", 5), "%E3%81%82%00%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OAuthEncode(c.in), c.out) << c.in;
}

// A plus becomes %20, the punctuation the form encoding leaves bare gets escaped, and only
// upper-case %7E turns back into a tilde.
TEST(FixUpQuery, TurnsFormEncodingIntoOAuthEncoding) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"status=a+b", "status=a%20b"},
        {"status=a%2Bb", "status=a%2Bb"},
        {"status=*()!$@',", "status=%2A%28%29%21%24%40%27%2C"},
        {"status=%7E", "status=~"},
        {"a=1&b=%7e", "a=1&b=%7e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixUpQuery(c.in), c.out) << c.in;
}

// For every byte, the form encoding followed by the fix-up gives the OAuth encoding.
TEST(FixUpQuery, AfterPercentEncodeEqualsOAuthEncodeForEveryByte) {
    // Each byte is placed between two letters, so its escape is checked in the middle of text
    // rather than alone.
    for (int b = 0; b < 256; ++b) {
        const std::string text = "x" + std::string(1, static_cast<char>(b)) + "y";
        EXPECT_EQ(FixUpQuery(PercentEncode(text)), OAuthEncode(text)) << b;
    }
    EXPECT_EQ(FixUpQuery(PercentEncode("%7E ~+")), OAuthEncode("%7E ~+"));
}

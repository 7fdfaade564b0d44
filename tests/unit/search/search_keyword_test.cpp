/*
 * Tests keyword preparation (trimming, full-width spaces to blanks) and the two percent-encodings
 * to UTF-8, general and YouTube.
 */
#include "search/search_keyword.h"

#include <gtest/gtest.h>

// A keyword made only of blanks and full-width spaces ends up empty after trimming.
TEST(SearchKeyword, TrimsAndTurnsFullWidthSpacesIntoBlanks) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  cat dog  ", "cat dog"},
        {"\x81\x40\x94\x4C\x81\x40\x8C\xA2\x81\x40", "\x94\x4C \x8C\xA2"},
        // 0x81 0x40 across a character boundary is not a full-width space.
        {"\x88\x81\x40", "\x88\x81\x40"},
        {"\x81\x40 \x81\x40", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareSearchKeyword(c.in), c.out) << c.in;
}

// Blanks become +, while a literal + and & are percent-encoded so they cannot be read as
// separators.
TEST(SearchKeyword, EncodesUtf8WithBlanksAsPlus) {
    EXPECT_EQ(EncodeSearchKeyword("cat dog"), "cat+dog");
    EXPECT_EQ(EncodeSearchKeyword("\x94\x4C \x8C\xA2"), "%E7%8C%AB+%E7%8A%AC");
    EXPECT_EQ(EncodeSearchKeyword("a+b&c"), "a%2Bb%26c");
}

// Here the blank's + is itself encoded as %2B.
TEST(SearchKeyword, YouTubeSendsBlanksAsEncodedPlus) {
    EXPECT_EQ(EncodeYouTubeKeyword("cat dog"), "cat%2Bdog");
    EXPECT_EQ(EncodeYouTubeKeyword("\x94\x4C \x8C\xA2"), "%E7%8C%AB%2B%E7%8A%AC");
}

/*
 * Tests Shift-JIS string helpers that use 1-based indices. IsTrailByte decides by the bytes before
 * the index and throws TextError "Illegal Index" outside 1 to size. MBCopy copies a count of
 * characters from a start character, never splitting a double-byte character. TrimZ removes only
 * half-width spaces and the full-width space pair from both ends.
 */
#include "textutil/jstrm.h"
#include "textutil/text_error.h"

#include <gtest/gtest.h>

namespace {

const std::string kKanji = "\x88\x9F"; // a kanji whose trail byte is itself a lead-byte value
const std::string kSo = "\x83\x40";    // a kanji whose trail byte is 0x40
const std::string kFullSpace = "\x81\x40";

// Passes only if IsTrailByte throws TextError with exactly "Illegal Index".
void ExpectIllegalIndex(const std::string& s, int index) {
    try {
        IsTrailByte(s, index);
        ADD_FAILURE() << "no error for index " << index;
    } catch (const TextError& error) {
        EXPECT_STREQ(error.what(), "Illegal Index");
    }
}

TEST(IsTrailByte, FindsTrailBytesAfterRunsOfLeadValues) {
    const std::string text = "a" + kKanji + kKanji + "b" + kSo; // a 88 9F 88 9F b 83 40
    // Index 3 (0x9F) is a trail byte. Index 4 (0x88) follows it and so is a lead, even though 0x9F
    // is itself a lead value. Index 8 (0x40) is the trail of 0x83.
    const bool expected[] = {false, false, true, false, true, false, false, true};
    for (int index = 1; index <= static_cast<int>(text.size()); ++index) {
        EXPECT_EQ(IsTrailByte(text, index), expected[index - 1]) << index;
    }
}

TEST(IsTrailByte, IndexOutsideTheTextIsIllegal) {
    ExpectIllegalIndex("abc", 0);
    ExpectIllegalIndex("abc", 4);
    ExpectIllegalIndex("", 1);
    ExpectIllegalIndex("abc", -1);
}

// Start and count are in characters, so 90 characters of this mixed title span more than 90 bytes
// and end on a whole kanji.
TEST(MBCopy, NinetyCharactersOfAMixedTitleNeverSplitAKanji) {
    std::string title;
    for (int i = 0; i < 95; ++i) {
        title += i % 3 == 0 ? std::string("x") : kKanji;
    }
    const std::string cut = MBCopy(title, 1, 90);
    std::string expected;
    for (int i = 0; i < 90; ++i) {
        expected += i % 3 == 0 ? std::string("x") : kKanji;
    }
    EXPECT_EQ(cut, expected);
}

TEST(MBCopy, ShortAndEmptyTexts) {
    struct Case {
        std::string text;
        int start;
        int count;
        std::string expected;
    };
    // The kanji counts as one character at position 3, so start 2 with count 2 gives "b" and the
    // kanji, and start 4 is "c". A count of 0 gives nothing.
    const Case cases[] = {
        {"ab" + kKanji, 1, 90, "ab" + kKanji},
        {"", 1, 90, ""},
        {"ab" + kKanji + "c", 2, 2, "b" + kKanji},
        {"ab" + kKanji + "c", 4, 5, "c"},
        {"ab", 1, 0, ""},
        {"a\x88", 1, 2, "a\x88"},        // a lead byte at the end is a character by itself
        {"\xB1\xB2z", 1, 2, "\xB1\xB2"}, // half-width katakana are single bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MBCopy(c.text, c.start, c.count), c.expected);
    }
}

TEST(TrimZ, TrimsBlanksAndFullWidthSpacesOnly) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Tabs, CR and LF are not trimmed, and a kanji's 0x40 trail byte is not taken as part of a
    // full-width space.
    const Case cases[] = {
        {kFullSpace + "abc  ", "abc"},
        {"\tabc\t", "\tabc\t"},
        {" " + kFullSpace + " " + kKanji + " x " + kFullSpace + kFullSpace + " ", kKanji + " x"},
        {"abc" + kSo, "abc" + kSo}, // trail byte 0x40 is not a half of a full-width space
        {"abc" + kSo + "  ", "abc" + kSo},
        {"\r\nabc\r\n", "\r\nabc\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimZ(c.text), c.expected);
    }
}

TEST(TrimZ, TextOfOnlyBlanksBecomesEmpty) {
    EXPECT_EQ(TrimZ("   "), "");
    // Blanks of either width alone trim to an empty string, whatever their mix.
    EXPECT_EQ(TrimZ(kFullSpace + " " + kFullSpace), "");
    EXPECT_EQ(TrimZ(" " + kFullSpace), "");
}

} // namespace

#include "textutil/text_error.h"
#include "textutil/utf8tosjis.h"

#include <gtest/gtest.h>

namespace {

void ExpectUnknownCode(const std::string& utf8) {
    try {
        Utf8ToSjis(utf8);
        ADD_FAILURE() << "no error";
    } catch (const TextError& error) {
        EXPECT_STREQ(error.what(), "UTF-8 Unknown code.");
    }
}

TEST(Utf8ToSjis, ConvertsTextAndReplacesWhatTheCodePageCannotHold) {
    struct Case {
        std::string utf8;
        std::string sjis;
    };
    const Case cases[] = {
        {"<p>\xE4\xBA\x9C</p>", "<p>\x88\x9F</p>"},
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},                                      // an emoji: one "?"
        {"\xEF\xBD\xB1\xE3\x80\x80", "\xB1\x81\x40"}, // half-width katakana, full-width space
        {"\xC3\xA9t\xC3\xA9", "?t?"},                 // no e acute in the code page
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis);
    }
}

TEST(Utf8ToSjis, ZeroByteEndsTheText) {
    EXPECT_EQ(Utf8ToSjis(std::string("ab\0cd", 5)), "ab");
}

TEST(Utf8ToSjis, CutOffSequenceReadsZeroAndEndsTheText) {
    // E4 BA with its third byte missing decodes as U+4E80; C3 alone as U+00C0 (not in the code page).
    EXPECT_EQ(Utf8ToSjis("x\xE4\xBA"), "x\x8B\x54");
    EXPECT_EQ(Utf8ToSjis("x\xC3"), "x?");
    EXPECT_EQ(Utf8ToSjis("x\xF0\x9F"), "x?");
}

TEST(Utf8ToSjis, FollowingBytesAreNotChecked) {
    // E4 takes the next two bytes whatever they are.
    EXPECT_EQ(Utf8ToSjis("\xE4\xBA"
                         "A"),
              Utf8ToSjis("\xE4\xBA\x81"));
}

TEST(Utf8ToSjis, StrayByteWhereACharacterStartsIsAnError) {
    ExpectUnknownCode("abc\x80");
    ExpectUnknownCode("\xBF");
    ExpectUnknownCode("a\xF8\x80\x80\x80\x80");
    ExpectUnknownCode("\xFF");
}

TEST(DecodeUtf8, IsWhatUtf8ToSjisRuns) {
    EXPECT_EQ(DecodeUtf8("\xE4\xBA\x9C"), "\x88\x9F");
}

} // namespace

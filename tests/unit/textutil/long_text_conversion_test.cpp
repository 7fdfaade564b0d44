// Long texts go through the converters in blocks and in stretches of 64 bytes whose character starts are
// found all at once; whatever the mix, the result must be what converting each character alone gives.
#include "textutil/jconvert.h"
#include "textutil/utf8tosjis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Converter = std::function<std::string(std::string_view)>;

// A text of about 200 KB made of the given characters in a fixed pseudo-random order, with the result
// of converting each of them alone, joined.
struct MixedText {
    std::string input;
    std::string expected;
};

MixedText Mix(const std::vector<std::string>& characters, const Converter& convert) {
    MixedText text;
    std::uint32_t seed = 2024;
    while (text.input.size() < 200000) {
        seed = seed * 1103515245u + 12345u;
        // Runs of one kind, as pages have, and single changes of kind.
        const std::string& character = characters[(seed >> 8) % characters.size()];
        const int repeat = 1 + static_cast<int>((seed >> 20) % 3 == 0 ? (seed >> 4) % 40 : 0);
        for (int i = 0; i < repeat; ++i) {
            text.input += character;
            text.expected += convert(character);
        }
    }
    return text;
}

void ExpectSameAsCharacterByCharacter(const std::vector<std::string>& characters, const Converter& convert) {
    const MixedText text = Mix(characters, convert);
    const std::string result = convert(text.input);
    ASSERT_EQ(result.size(), text.expected.size());
    for (std::size_t i = 0; i < result.size(); ++i)
        ASSERT_EQ(result[i], text.expected[i]) << "first difference at output byte " << i;
}

TEST(LongTextConversion, EucToSjisMatchesCharacterByCharacter) {
    // A lead byte takes whatever follows it: ASCII, 0xFF, 0x8F's pair, a cut-off kana lead before ASCII.
    ExpectSameAsCharacterByCharacter({"a", "\r\n", "\xB0\xA1", "\xA4\xA2", "\x8E\xB1", "\x8F\xB0",
                                      "\xB0"
                                      "A",
                                      "\x8E"
                                      "b",
                                      "\xFF", "\x80", "\xFE\xFE"},
                                     [](std::string_view s) { return EucToSjis(s); });
}

TEST(LongTextConversion, SjisToEucMatchesCharacterByCharacter) {
    ExpectSameAsCharacterByCharacter({"a", "\r\n", "\x88\x9F", "\x82\xA0", "\xB1", "\xDF",
                                      "\x81"
                                      "A",
                                      "\x80x", "\xFF\xFF", "\xA0\x40", "\xEF\xFC"},
                                     [](std::string_view s) { return SjisToEuc(s); });
}

TEST(LongTextConversion, Utf8ToSjisMatchesCharacterByCharacter) {
    // Surrogates written as three-byte sequences: a pair is one "?", a lone low one its own "?".
    ExpectSameAsCharacterByCharacter({"a", "\r\n", "\xE4\xBA\x9C", "\xE3\x81\x82", "\xEF\xBD\xB1", "\xC3\xA9",
                                      "\xF0\x9F\x98\x80", "\xED\xA0\x80\xED\xB0\x80", "\xED\xB0\x80",
                                      "\xED\x9F\xBF",
                                      "\xE4"
                                      "AB",
                                      "\xC0\x81"},
                                     [](std::string_view s) { return Utf8ToSjis(s); });
}

TEST(LongTextConversion, Utf8SequenceAcrossA64ByteStretchTakesItsBytesAsTheyAre) {
    // A lead whose following bytes are no continuation bytes, at every place around a stretch's end.
    for (const std::string& odd : {std::string("\xE4"
                                               "AB"),
                                   std::string("\xC3"
                                               "A"),
                                   std::string("\xE4\xBA"
                                               "B")}) {
        for (std::size_t before = 58; before <= 66; ++before) {
            const std::string head(before, 'x');
            const std::string tail(200, 'y');
            EXPECT_EQ(Utf8ToSjis(head + odd + tail), Utf8ToSjis(head) + Utf8ToSjis(odd) + Utf8ToSjis(tail))
                << before << " " << odd.size();
        }
    }
}

TEST(LongTextConversion, ZeroFarIntoALongTextEndsIt) {
    std::string kanji;
    for (int i = 0; i < 20000; ++i)
        kanji += "\xE4\xBA\x9C";
    for (const std::string& zero :
         {std::string(1, '\0'), std::string("\xC0\x80"), std::string("\xE0\x80\x80")}) {
        EXPECT_EQ(Utf8ToSjis(kanji + "a" + zero + kanji), Utf8ToSjis(kanji + "a")) << zero.size();
    }
}

TEST(LongTextConversion, StrayByteFarIntoALongTextIsAnError) {
    const std::string kanji(60000, 'k');
    EXPECT_THROW(Utf8ToSjis(kanji + "\xBF" + kanji), std::exception);
}

} // namespace

/*
 * Tests the Japanese code conversions. Single JIS X 0208 pairs map to Shift-JIS pairs and back by
 * arithmetic. Whole strings convert between EUC-JP and Shift-JIS, including half-width katakana
 * behind the 0x8E prefix. A character cut off at the end is dropped, and 0x8F is not treated as a
 * JIS X 0212 prefix. The EUC conversion is checked against iconv's CP932 output for every EUC pair
 * iconv accepts, and Base64 against standard vectors.
 */
#include "textutil/jconvert.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

TEST(JisPairs, StandardArithmeticBothWays) {
    EXPECT_EQ(JisToSjisPair(0x30, 0x21), "\x88\x9F");
    EXPECT_EQ(SjisToJisPair(0x88, 0x9F), std::string("\x30\x21"));
    EXPECT_EQ(JisToSjisPair(0x21, 0x21), "\x81\x40");
    EXPECT_EQ(JisToSjisPair(0x7E, 0x7E), "\xEF\xFC");
}

// Both bytes run over 0x21 to 0x7E, the 94 by 94 grid, so all 8836 pairs must map back exactly.
TEST(JisPairs, EveryJisX0208PairRoundTrips) {
    for (int j1 = 0x21; j1 <= 0x7E; ++j1) {
        for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
            const std::string sjis =
                JisToSjisPair(static_cast<unsigned char>(j1), static_cast<unsigned char>(j2));
            const std::string jis =
                SjisToJisPair(static_cast<unsigned char>(sjis[0]), static_cast<unsigned char>(sjis[1]));
            ASSERT_EQ(jis, (std::string{static_cast<char>(j1), static_cast<char>(j2)})) << j1 << " " << j2;
        }
    }
}

TEST(EucAndSjis, TextConversionsBothWays) {
    struct Case {
        std::string euc;
        std::string sjis;
    };
    const Case cases[] = {
        {"\xB0\xA1", "\x88\x9F"},
        {"\x8E\xB1", "\xB1"},
        {"ab\xA1\xA1"
         "c\x8E\xDF",
         "ab\x81\x40"
         "c\xDF"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EucToSjis(c.euc), c.sjis);
        EXPECT_EQ(SjisToEuc(c.sjis), c.euc);
    }
}

TEST(EucAndSjis, CutOffCharactersAreDropped) {
    // A lead byte with nothing after it, whether a kanji lead or 0x8E, is dropped with its
    // character.
    EXPECT_EQ(EucToSjis("a\xB0"), "a");
    EXPECT_EQ(EucToSjis("a\x8E"), "a");
    EXPECT_EQ(SjisToEuc("a\x88"), "a");
}

TEST(EucAndSjis, JisX0212IsNotRecognised) {
    // 0x8F starts a pair of its own; the pair after it is read as a second character.
    EXPECT_EQ(EucToSjis("\x8F\xB0\xA1\xA1"), JisToSjisPair(0x0F, 0x30) + "\x81\x40");
}

TEST(EucAndSjis, AgreesWithIconvOnEveryJisX0208Character) {
    iconv_t toSjis = iconv_open("CP932", "EUC-JP");
    ASSERT_NE(toSjis, reinterpret_cast<iconv_t>(-1));
    int checked = 0;
    for (int b1 = 0xA1; b1 <= 0xFE; ++b1) {
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
            std::string euc{static_cast<char>(b1), static_cast<char>(b2)};
            char buffer[8];
            char* in = euc.data();
            std::size_t inLeft = 2;
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            // Resets iconv's shift state so each pair is converted on its own.
            iconv(toSjis, nullptr, nullptr, nullptr, nullptr);
            // Pairs iconv rejects are skipped and not compared.
            if (iconv(toSjis, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
                continue; // unassigned in JIS X 0208: only the arithmetic defines it
            }
            ++checked;
            ASSERT_EQ(EucToSjis(euc), std::string(buffer, out)) << b1 << " " << b2;
        }
    }
    iconv_close(toSjis);
    // More than 6000 compared pairs shows the skipping did not pass over most of the grid.
    EXPECT_GT(checked, 6000);
}

TEST(Base64Encode, Rfc4648Vectors) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"abc", "YWJj"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00", 3), "//4A"},
        {"\xFB\xFF", "+/8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.in), c.out);
    }
}

} // namespace

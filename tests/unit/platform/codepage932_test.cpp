/*
 * Checks the Shift-JIS code page functions against the system iconv for every single byte, every
 * lead and trail pair and every BMP code unit. It then pins down known characters, replacement on
 * damaged input, and the QString and UTF-8 wrappers. DirectIconv converts one whole input in a
 * single call, and ExpectedDecode turns iconv's little-endian bytes into UTF-16 units. Where iconv
 * rejects an input, the tests expect U+FFFD on decode and "?" on encode.
 */
#include "platform/codepage932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <string>

namespace {

// A direct iconv call on one whole input, to hold the tables against.
class DirectIconv {
  public:
    // A failed iconv_open leaves handle_ as (iconv_t)-1; ok() tests for that value, and the
    // destructor closes only a valid handle.
    DirectIconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~DirectIconv() {
        if (ok())
            iconv_close(handle_);
    }
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    bool Convert(const std::string& in, std::string& out) {
        // Passing null buffers resets the conversion state, so a code left half-read by an earlier
        // call cannot run into this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // Sixteen bytes suffice because each input is one code or one code unit.
        char buffer[16];
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv returns -1 for an invalid sequence, an incomplete one at the end of input, or a
        // full buffer; each counts as a rejection.
        if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            return false;
        }
        out.assign(buffer, outPtr);
        return true;
    }

  private:
    iconv_t handle_;
};

// What decoding one complete code should give: iconv's answer, or U+FFFD when iconv rejects it.
std::u16string ExpectedDecode(DirectIconv& iconv, const std::string& code) {
    std::string out;
    if (!iconv.Convert(code, out)) {
        return u"\uFFFD";
    }
    std::u16string units;
    // Bytes are taken in pairs, low byte first: 0x9C then 0x4E gives 0x9C | 0x4E << 8 = 0x4E9C. An
    // odd last byte is dropped by the i + 1 bound.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(out[i]) |
                                              static_cast<unsigned char>(out[i + 1]) << 8));
    }
    return units;
}

TEST(CodePage932, LeadByteRangesAreFixed) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        EXPECT_EQ(platform::IsLeadByte(static_cast<unsigned char>(byte)), expected) << byte;
    }
}

TEST(CodePage932, EverySingleByteDecodesAsIconvDoes) {
    DirectIconv iconv("UTF-16LE", "CP932");
    ASSERT_TRUE(iconv.ok());
    for (int byte = 0; byte < 256; ++byte) {
        // A lead byte alone is incomplete; lead bytes are covered by the pair test.
        if (platform::IsLeadByte(static_cast<unsigned char>(byte))) {
            continue;
        }
        const std::string code(1, static_cast<char>(byte));
        EXPECT_EQ(platform::SjisToUtf16(code), ExpectedDecode(iconv, code)) << byte;
    }
}

TEST(CodePage932, EveryPairDecodesAsIconvDoes) {
    DirectIconv iconv("UTF-16LE", "CP932");
    ASSERT_TRUE(iconv.ok());
    int mismatches = 0;
    // The loop spans 0x81..0xFC, and the IsLeadByte check skips the 0xA0..0xDF gap inside it.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!platform::IsLeadByte(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (int trail = 0; trail < 256; ++trail) {
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            std::u16string expected;
            // Only a trail byte forms a pair iconv can judge. For any other byte, the expected
            // text is U+FFFD followed by that byte's own decoding: 0x88 then '"' gives U+FFFD then
            // '"'.
            if (platform::IsTrailRange(static_cast<unsigned char>(trail))) {
                expected = ExpectedDecode(iconv, code);
            } else {
                // The lead byte alone is undefined; the other byte is read by itself.
                expected = u"\uFFFD" + platform::SjisToUtf16(code.substr(1));
            }
            if (platform::SjisToUtf16(code) != expected) {
                ADD_FAILURE() << std::hex << lead << " " << trail;
                // The eleventh failure ends the test, so a broken table reports a sample rather
                // than thousands of lines.
                if (++mismatches > 10) {
                    return;
                }
            }
        }
    }
}

TEST(CodePage932, EveryBmpCharacterEncodesAsIconvDoes) {
    DirectIconv iconv("CP932", "UTF-16LE");
    ASSERT_TRUE(iconv.ok());
    int mismatches = 0;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        // Lone surrogates are not valid UTF-16LE input for iconv; they are checked separately.
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            continue;
        }
        std::string expected;
        // The unit is fed to iconv low byte first: 0x4E9C goes in as 0x9C, 0x4E.
        if (!iconv.Convert(std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)},
                           expected)) {
            expected = "?";
        }
        if (platform::Utf16ToSjis(std::u16string(1, static_cast<char16_t>(unit))) != expected) {
            ADD_FAILURE() << std::hex << unit;
            if (++mismatches > 10) {
                return;
            }
        }
    }
}

TEST(CodePage932, KnownCharactersBothWays) {
    EXPECT_EQ(platform::SjisToUtf16("\x88\x9F"), u"\u4E9C");
    EXPECT_EQ(platform::SjisToUtf16("a\xB1\x81\x40"), u"a\uFF71\u3000");
    EXPECT_EQ(platform::Utf16ToSjis(u"\u4E9C\uFF71\u3000z"), "\x88\x9F\xB1\x81\x40z");
}

TEST(CodePage932, CharactersTheCodePageCannotHoldBecomeOneQuestionMarkEach) {
    // A surrogate pair outside the BMP is one character and so gives one "?", not two.
    EXPECT_EQ(platform::Utf16ToSjis(u"a\U0001F600b"), "a?b");
    EXPECT_EQ(platform::Utf16ToSjis(u"\u00E9\u4E9C"), "?\x88\x9F");
    const std::u16string loneSurrogates{u'x', static_cast<char16_t>(0xD83D), u'y',
                                        static_cast<char16_t>(0xDE00)};
    // Each unpaired surrogate, high or low, becomes its own "?".
    EXPECT_EQ(platform::Utf16ToSjis(loneSurrogates), "x?y?");
}

TEST(CodePage932, DamagedBytesDecodeToReplacementCharacters) {
    struct Case {
        std::string sjis;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\x88", u"a\uFFFD"},     // lead byte at the end
        {"\x88\"b", u"\uFFFD\"b"}, // lead byte before a byte that cannot trail: the quote survives
        {"\x85\x40", u"\uFFFD"},   // undefined pair: one character
        {"\x80z", u"\uFFFDz"},     // undefined single byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SjisToUtf16(c.sjis), c.utf16);
    }
}

TEST(CodePage932, QStringAndUtf8Boundaries) {
    EXPECT_EQ(platform::SjisToQString("\x88\x9F"
                                      "a"),
              QStringLiteral("亜a"));
    EXPECT_EQ(platform::QStringToSjis(QStringLiteral("亜a")), "\x88\x9F"
                                                              "a");
    EXPECT_EQ(platform::SjisToUtf8("\x88\x9F\xB1"), "\xE4\xBA\x9C\xEF\xBD\xB1");
    // A four-byte UTF-8 sequence becomes one "?", as a surrogate pair does.
    EXPECT_EQ(platform::Utf8ToSjisLossy("\xE4\xBA\x9C\xF0\x9F\x98\x80x"), "\x88\x9F?x");
    // A byte that is not valid UTF-8 also becomes "?", while its neighbours survive.
    EXPECT_EQ(platform::Utf8ToSjisLossy("a\xFF"
                                        "b"),
              "a?b");
    EXPECT_EQ(platform::SjisToUtf8(""), "");
}

} // namespace

/*
 * Converts Japanese double-byte text between the two encodings and encodes base64. The public pair
 * routines use the raw row/cell arithmetic directly. The text converters instead build a
 * 65536-entry table once per direction, keyed by a byte and the byte after it.
 * ConvertPairTextBlock walks the text with that table, using each Code struct's lead-byte rules
 * and its Last handler for a final unpaired byte.
 */
#include "textutil/jconvert.h"

#include "textutil/block_conversion.h"
#include "textutil/pair_text_block.h"

#include <array>
#include <cstdint>

namespace {

struct BytePair {
    unsigned char first;
    unsigned char second;
};

// Worked example: j1 0x30, j2 0x21 gives first ((0x31 >> 1) + 0x70) = 0x88. Because j1 is even,
// second is 0x21 + 0x7E = 0x9F, so the result is 0x88 0x9F.
inline BytePair JisToSjis(unsigned char j1, unsigned char j2) {
    const auto first = static_cast<unsigned char>(((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0));
    unsigned char second;
    if (j1 & 1) {
        second = static_cast<unsigned char>(j2 < 0x60 ? j2 + 0x1F : j2 + 0x20);
    } else {
        second = static_cast<unsigned char>(j2 + 0x7E);
    }
    return {first, second};
}

// Worked example: s1 0x88, s2 0x9F gives row 0x18 and doubled 0x30. Because s2 is not below 0x9F,
// the result is 0x30 and 0x9F - 0x7E = 0x21, which is the inverse of the JisToSjis example.
inline BytePair SjisToJis(unsigned char s1, unsigned char s2) {
    const auto row = static_cast<unsigned char>(s1 < 0xA0 ? s1 - 0x70 : s1 - 0xB0);
    const auto doubled = static_cast<unsigned char>(row * 2);
    if (s2 < 0x9F) {
        return {static_cast<unsigned char>(doubled - 1),
                static_cast<unsigned char>(s2 < 0x80 ? s2 - 0x1F : s2 - 0x20)};
    }
    return {doubled, static_cast<unsigned char>(s2 - 0x7E)};
}

std::string PairText(BytePair pair) {
    return std::string{static_cast<char>(pair.first), static_cast<char>(pair.second)};
}

// A character's output for every byte and the byte after it, indexed byte | next << 8.
using CharacterTable = std::array<std::uint16_t, 65536>;

// Fills every byte/next combination, including impossible ones, so a lookup never needs a range
// check. Each entry packs the first output byte low and the second high.
template <typename Output> CharacterTable MakeCharacterTable(Output output) {
    CharacterTable table{};
    for (unsigned next = 0; next < 256; ++next) {
        for (unsigned byte = 0; byte < 256; ++byte)
            table[byte | next << 8] = output(byte, next);
    }
    return table;
}

struct EucToSjisCode {
    static bool IsLead(unsigned byte) { return byte >= 0x81 && byte <= 0xFE; }
    static std::uint64_t LeadMask(const unsigned char* src) { return RangeMask64(src, 0x81, 0xFE); }
    static const std::uint16_t* Table() {
        // A non-lead byte maps to itself, and after 0x8E only the following byte is output. Any
        // other pair has its high bits stripped before JisToSjis.
        static const CharacterTable table = MakeCharacterTable([](unsigned byte, unsigned next) {
            if (!IsLead(byte))
                return static_cast<std::uint16_t>(byte);
            if (byte == 0x8E)
                return static_cast<std::uint16_t>(next);
            const BytePair pair = JisToSjis(byte & 0x7F, next & 0x7F);
            return static_cast<std::uint16_t>(pair.first | pair.second << 8);
        });
        return table.data();
    }
    // A lead byte with nothing after it is cut off.
    static unsigned char* Last(unsigned char byte, unsigned char* out) {
        // A final lead byte with no partner produces nothing, so a pair cut off by the end is
        // dropped.
        if (!IsLead(byte))
            *out++ = byte;
        return out;
    }
};

struct SjisToEucCode {
    static bool IsKana(unsigned byte) { return byte >= 0xA1 && byte <= 0xDF; }
    static bool IsLead(unsigned byte) { return byte >= 0x80 && !IsKana(byte); }
    static std::uint64_t LeadMask(const unsigned char* src) {
        return RangeMask64(src, 0x80, 0xFF) & ~RangeMask64(src, 0xA1, 0xDF);
    }
    static const std::uint16_t* Table() {
        // Half-width kana gain a 0x8E prefix. Double-byte pairs go through SjisToJis and then have
        // the high bit set on both bytes.
        static const CharacterTable table = MakeCharacterTable([](unsigned byte, unsigned next) {
            if (byte < 0x80)
                return static_cast<std::uint16_t>(byte);
            if (IsKana(byte))
                return static_cast<std::uint16_t>(0x8E | byte << 8);
            const BytePair pair =
                SjisToJis(static_cast<unsigned char>(byte), static_cast<unsigned char>(next));
            return static_cast<std::uint16_t>((pair.first | 0x80) | (pair.second | 0x80) << 8);
        });
        return table.data();
    }
    // A kana byte is still complete at the end, so it is written; a final lead byte is dropped.
    static unsigned char* Last(unsigned char byte, unsigned char* out) {
        if (byte < 0x80)
            *out++ = byte;
        else if (IsKana(byte))
            out = PutCharacter(out, static_cast<std::uint16_t>(0x8E | byte << 8));
        return out;
    }
};

} // namespace

std::string JisToSjisPair(unsigned char J1, unsigned char J2) {
    return PairText(JisToSjis(J1, J2));
}

std::string SjisToJisPair(unsigned char S1, unsigned char S2) {
    return PairText(SjisToJis(S1, S2));
}

std::string EucToSjis(std::string_view S) {
    return ConvertByBlocks<1>(S, ConvertPairTextBlock<EucToSjisCode>);
}

std::string SjisToEuc(std::string_view S) {
    // A half-width katakana grows to two bytes, nothing grows more.
    return ConvertByBlocks<2>(S, ConvertPairTextBlock<SjisToEucCode>);
}

// Worked example: "Ma" leaves rest 2 and group 0x4D6100, whose sextets are 19, 22 and 4. That
// gives "TWE" plus one "=". With rest 1, two "=" follow.
std::string Base64Encode(std::string_view S) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The size is exact: every started group of three bytes gives four characters.
    out.reserve((S.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= S.size(); i += 3) {
        const std::uint32_t group = static_cast<unsigned char>(S[i]) << 16 |
                                    static_cast<unsigned char>(S[i + 1]) << 8 |
                                    static_cast<unsigned char>(S[i + 2]);
        out.push_back(kAlphabet[group >> 18 & 0x3F]);
        out.push_back(kAlphabet[group >> 12 & 0x3F]);
        out.push_back(kAlphabet[group >> 6 & 0x3F]);
        out.push_back(kAlphabet[group & 0x3F]);
    }
    const std::size_t rest = S.size() - i;
    if (rest > 0) {
        std::uint32_t group = static_cast<unsigned char>(S[i]) << 16;
        if (rest == 2) {
            group |= static_cast<unsigned char>(S[i + 1]) << 8;
        }
        out.push_back(kAlphabet[group >> 18 & 0x3F]);
        out.push_back(kAlphabet[group >> 12 & 0x3F]);
        out.push_back(rest == 2 ? kAlphabet[group >> 6 & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

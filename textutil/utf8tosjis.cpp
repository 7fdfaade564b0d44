#include "textutil/utf8tosjis.h"

#include "platform/codepage932.h"
#include "textutil/block_conversion.h"
#include "textutil/branch_free.h"
#include "textutil/byte_range_mask.h"
#include "textutil/text_error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace {

// Stands for a four-byte sequence: a character beyond U+FFFF (or none at all), one "?" either way.
constexpr std::uint32_t kBeyondUtf16 = 0x110000;

struct Sequence {
    std::uint32_t unit;
    std::size_t length;
};

// Byte at index, or zero past the end: a cut-off sequence reads its missing bytes as zero.
inline std::uint32_t ByteAt(const unsigned char* src, std::size_t size, std::size_t index) {
    return index < size ? src[index] : 0;
}

// Decodes the sequence at `at` with every check; the bytes after a lead byte are taken as they are.
Sequence DecodeAt(const unsigned char* src, std::size_t size, std::size_t at) {
    const std::uint32_t lead = src[at];
    if (lead < 0x80)
        return {lead, 1};
    if (lead >= 0xC0 && lead <= 0xDF)
        return {(lead & 0x1F) << 6 | (ByteAt(src, size, at + 1) & 0x3F), 2};
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {(lead & 0x0F) << 12 | (ByteAt(src, size, at + 1) & 0x3F) << 6 |
                    (ByteAt(src, size, at + 2) & 0x3F),
                3};
    }
    if (lead >= 0xF0 && lead <= 0xF7)
        return {kBeyondUtf16, 4};
    throw TextError("UTF-8 Unknown code.");
}

// One-, two- and three-byte sequences with all their bytes present take no branch on their length.
inline Sequence DecodeFast(const unsigned char* src, std::size_t at) {
    const std::uint32_t lead = src[at];
    const std::uint32_t second = src[at + 1] & 0x3F;
    const std::uint32_t two = (lead & 0x1F) << 6 | second;
    const std::uint32_t three = (lead & 0x0F) << 12 | second << 6 | (src[at + 2] & 0x3FU);
    return {Select(lead < 0x80, lead, Select(lead < 0xE0, two, three)),
            1 + std::size_t{lead >= 0xC0} + (lead >= 0xE0)};
}

inline bool NeedsChecks(std::uint32_t lead) {
    return static_cast<unsigned char>(lead - 0x80) < 0x40 || lead >= 0xF0;
}

inline bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A code unit's output (low byte first, as PutCharacter writes it), "?" where the code page lacks it.
const std::uint16_t* OutputTable() {
    static const std::array<std::uint16_t, 65536> table = [] {
        const std::uint16_t* const codes = platform::Utf16ToSjisTable();
        std::array<std::uint16_t, 65536> output{};
        for (std::size_t unit = 0; unit < output.size(); ++unit) {
            const std::uint16_t code = codes[unit];
            output[unit] = code == platform::kUnmappedCode ? std::uint16_t{'?'}
                           : code > 0xFF ? static_cast<std::uint16_t>(code >> 8 | (code & 0xFF) << 8)
                                         : code;
        }
        return output;
    }();
    return table.data();
}

// Decodes and encodes one character at a time with every check. A high surrogate followed by a low
// one (as a UTF-16 text would hold them) is one character and one "?". Returns the position after it,
// or `size` where the text ends.
std::size_t ConvertCharacter(const unsigned char* src, std::size_t size, std::size_t at,
                             const std::uint16_t* output, unsigned char*& out) {
    const Sequence sequence =
        at + 2 < size && !NeedsChecks(src[at]) ? DecodeFast(src, at) : DecodeAt(src, size, at);
    if (sequence.unit == 0)
        return size; // the text ends at a zero, decoded or not
    at += sequence.length;
    if (sequence.unit == kBeyondUtf16) {
        *out++ = '?';
        return at;
    }
    out = PutCharacter(out, output[sequence.unit]);
    if (IsHighSurrogate(sequence.unit) && at < size && IsLowSurrogate(DecodeAt(src, size, at).unit))
        at += 3;
    return at;
}

// Where every byte after a lead is a continuation byte (bit 6 clear), shifting the sequence's bytes to the
// right end of a word puts each group of payload bits where one mask takes it, whatever the length.
constexpr std::array<std::uint8_t, 256> MakeSequenceShifts() {
    std::array<std::uint8_t, 256> shifts{};
    for (unsigned lead = 0; lead < 256; ++lead)
        shifts[lead] = static_cast<std::uint8_t>(lead < 0xC0 ? 24 : lead < 0xE0 ? 16 : 8);
    return shifts;
}

constexpr std::array<std::uint8_t, 256> kSequenceShifts = MakeSequenceShifts();

inline std::uint32_t DecodePlain(const unsigned char* at) {
    const std::uint32_t word = static_cast<std::uint32_t>(at[0]) << 24 |
                               static_cast<std::uint32_t>(at[1]) << 16 |
                               static_cast<std::uint32_t>(at[2]) << 8 | at[3];
    const std::uint32_t bits = word >> kSequenceShifts[at[0]];
    return (bits >> 4 & 0xF000) | (bits >> 2 & 0x0FC0) | (bits & 0x7F);
}

// Sequences of one to three bytes whose bytes after the lead are all continuation bytes, each whole
// within 64 bytes or running past their end, with no zero, no surrogate (lead 0xED) and no four-byte or
// stray lead: then every byte that is no continuation starts a character. Returns those starts and how far
// the last sequence runs past the 64 bytes, or nothing when the 64 bytes are not that plain.
struct PlainStarts {
    std::uint64_t starts;
    std::size_t overhang;
};

std::optional<PlainStarts> FindPlainStarts(const unsigned char* src) {
    const auto [b7, b6, b5, b4] = HighBitMasks64(src).high;
    const std::uint64_t continuation = b7 & ~b6;
    const std::uint64_t two = b7 & b6 & ~b5;
    const std::uint64_t three = b7 & b6 & b5 & ~b4;
    const std::uint64_t unusual = (b7 & b6 & b5 & b4) | EqualMask64(src, 0xED) | EqualMask64(src, 0);
    if (unusual != 0 || ((two | three) << 1 | three << 2) != continuation)
        return std::nullopt;
    // The bytes a last sequence takes from past the 64 must be continuation bytes as well.
    const std::size_t overhang = static_cast<std::size_t>((three >> 62) + (two >> 63));
    for (std::size_t k = 64; k < 64 + overhang; ++k) {
        if ((src[k] & 0xC0) != 0x80)
            return std::nullopt;
    }
    return PlainStarts{~continuation, overhang};
}

// Plain stretches of 64 bytes convert every character without waiting on the one before; the rest goes
// a character at a time.
void Utf8BlockToSjis(const unsigned char* src, std::size_t size, std::size_t& i, std::size_t end,
                     unsigned char*& dst) {
    const std::uint16_t* const output = OutputTable();
    std::size_t at = i;
    unsigned char* out = dst;
    while (at < end) {
        const std::optional<PlainStarts> plain =
            at + 64 <= end && at + 67 < size ? FindPlainStarts(src + at) : std::nullopt;
        if (!plain) {
            const std::size_t stretchEnd = std::min(end, at + 64);
            while (at < stretchEnd)
                at = ConvertCharacter(src, size, at, output, out);
            continue;
        }
        for (std::uint64_t starts = plain->starts; starts != 0; starts &= starts - 1) {
            const std::uint32_t unit =
                DecodePlain(src + at + static_cast<std::size_t>(std::countr_zero(starts)));
            if (unit == 0) {
                // Only an overlong zero gets here; the text ends at it.
                i = size;
                dst = out;
                return;
            }
            out = PutCharacter(out, output[unit]);
        }
        at += 64 + plain->overhang;
    }
    i = at;
    dst = out;
}

} // namespace

std::string DecodeUtf8(std::string_view S) {
    // No sequence gives more bytes than it has.
    return ConvertByBlocks<1>(S, Utf8BlockToSjis);
}

std::string Utf8ToSjis(std::string_view S) {
    return DecodeUtf8(S);
}

#pragma once

#include "textutil/block_conversion.h"
#include "textutil/byte_range_mask.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// Block conversion of a text whose characters are one byte, or two when the first is a lead byte (the
// second is then taken whatever it is). Where characters start is worked out for 64 bytes at once, so
// that converting one character never waits on the length of the one before.

// The lead bytes among 64, given the bytes that would lead (`leading`) and whether byte 0 is the second
// byte of a pair begun before: in each run of leading bytes every other one from the run's first leads.
inline std::uint64_t LeadBytes(std::uint64_t leading, bool firstIsTrail) {
    constexpr std::uint64_t kEven = 0x5555555555555555;
    const std::uint64_t candidates = leading & ~std::uint64_t{firstIsTrail};
    const std::uint64_t runStarts = candidates & ~(candidates << 1);
    // Adding a run's first bit clears the whole run: what stays belongs to runs begun elsewhere.
    const std::uint64_t fromEven = candidates & ~(candidates + (runStarts & kEven));
    const std::uint64_t fromOdd = candidates & ~(candidates + (runStarts & ~kEven));
    return (fromEven & kEven) | (fromOdd & ~kEven);
}

// `Code` gives LeadMask(src) (the leading bytes among 64), IsLead(byte), Table() (a character's output
// by its byte and the byte after it, indexed byte | next << 8) and Last(byte, out) for a last byte with
// nothing after it.
template <typename Code>
void ConvertPairTextBlock(const unsigned char* src, std::size_t size, std::size_t& i, std::size_t end,
                          unsigned char*& dst) {
    const std::uint16_t* const table = Code::Table();
    std::size_t at = i;
    unsigned char* out = dst;
    bool trail = false;
    while (at + 64 <= end && at + 64 < size) {
        const std::uint64_t leads = LeadBytes(Code::LeadMask(src + at), trail);
        for (std::uint64_t starts = ~(leads << 1) & ~std::uint64_t{trail}; starts != 0;
             starts &= starts - 1) {
            const std::size_t p = at + static_cast<std::size_t>(std::countr_zero(starts));
            out = PutCharacter(out, table[src[p] | src[p + 1] << 8]);
        }
        trail = leads >> 63;
        at += 64;
    }
    at += trail;
    for (; at < end && at + 1 < size; at += 1 + Code::IsLead(src[at]))
        out = PutCharacter(out, table[src[at] | src[at + 1] << 8]);
    if (at < end) {
        out = Code::Last(src[at], out);
        at = size;
    }
    i = at;
    dst = out;
}

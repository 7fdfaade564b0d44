#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Writes a character's output, one byte or two: a value above 0xFF is a pair, low byte first.
inline unsigned char* PutCharacter(unsigned char* out, std::uint16_t value) {
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
    return out + 1 + (value > 0xFF);
}

// Runs a byte conversion block by block into a buffer on the stack and appends each block's output to
// the result, which is reserved once at its largest size: the result is the only allocation and only
// the pages it fills are touched.
//
// `convertBlock(src, size, i, end, dst)` converts the characters that start before `end` (one may read
// up to `size`), advancing `i` and `dst`; it sets `i` to `size` where the text ends early. Each input
// byte gives at most kMaxGrowth output bytes, and the block may store two bytes where it keeps one.
template <std::size_t kMaxGrowth, typename ConvertBlock>
std::string ConvertByBlocks(std::string_view input, ConvertBlock convertBlock) {
    constexpr std::size_t kBlockBytes = 16384;
    constexpr std::size_t kLongestCharacter = 4;
    unsigned char buffer[(kBlockBytes + kLongestCharacter) * kMaxGrowth + 2];
    std::string out;
    out.reserve(input.size() * kMaxGrowth);
    const auto* src = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t size = input.size();
    std::size_t i = 0;
    while (i < size) {
        unsigned char* dst = buffer;
        convertBlock(src, size, i, std::min(size, i + kBlockBytes), dst);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(dst - buffer));
    }
    return out;
}

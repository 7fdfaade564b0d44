#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Bit k set when byte k of the 64 at `src` lies in [low, high].
inline std::uint64_t RangeMask64(const unsigned char* src, unsigned char low, unsigned char high) {
    std::uint64_t mask = 0;
#ifdef __SSE2__
    // Signed compares after moving the range by 0x80.
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i below = _mm_set1_epi8(static_cast<char>(low ^ 0x80));
    const __m128i above = _mm_set1_epi8(static_cast<char>(high ^ 0x80));
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * part));
        const __m128i moved = _mm_xor_si128(bytes, bias);
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(moved, below), _mm_cmpgt_epi8(moved, above));
        mask |= static_cast<std::uint64_t>(~_mm_movemask_epi8(outside) & 0xFFFF) << (16 * part);
    }
#else
    for (int k = 0; k < 64; ++k)
        mask |= static_cast<std::uint64_t>(src[k] >= low && src[k] <= high) << k;
#endif
    return mask;
}

// Bit k set when byte k of the 64 at `src` equals `value`.
inline std::uint64_t EqualMask64(const unsigned char* src, unsigned char value) {
    std::uint64_t mask = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * part));
        mask |= static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) << (16 * part);
    }
#else
    for (int k = 0; k < 64; ++k)
        mask |= static_cast<std::uint64_t>(src[k] == value) << k;
#endif
    return mask;
}

// The four high bits of each of the 64 bytes at `src`: high[0] holds bit 7 of every byte, high[3] bit 4.
struct HighBits64 {
    std::uint64_t high[4];
};

inline HighBits64 HighBitMasks64(const unsigned char* src) {
    HighBits64 bits{};
#ifdef __SSE2__
    for (int part = 0; part < 4; ++part) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * part));
        for (std::uint64_t& mask : bits.high) {
            mask |= static_cast<std::uint64_t>(_mm_movemask_epi8(bytes)) << (16 * part);
            bytes = _mm_add_epi8(bytes, bytes); // the next bit up to the top
        }
    }
#else
    for (int k = 0; k < 64; ++k) {
        for (int bit = 0; bit < 4; ++bit)
            bits.high[bit] |= static_cast<std::uint64_t>(src[k] >> (7 - bit) & 1) << k;
    }
#endif
    return bits;
}

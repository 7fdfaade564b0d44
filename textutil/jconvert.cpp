#include "textutil/jconvert.h"

#include <cstdint>

namespace {

struct BytePair {
    unsigned char first;
    unsigned char second;
};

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

} // namespace

std::string JisToSjisPair(unsigned char J1, unsigned char J2) {
    return PairText(JisToSjis(J1, J2));
}

std::string SjisToJisPair(unsigned char S1, unsigned char S2) {
    return PairText(SjisToJis(S1, S2));
}

std::string EucToSjis(std::string_view S) {
    // The output is never longer than the input: write into a buffer of that size and cut it after.
    std::string out(S.size(), '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(S.data());
    const std::size_t size = S.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char byte = src[i];
        if (byte < 0x81 || byte > 0xFE) {
            *dst++ = byte;
            ++i;
        } else if (i + 1 >= size) {
            break;
        } else if (byte == 0x8E) {
            *dst++ = src[i + 1];
            i += 2;
        } else {
            const BytePair pair = JisToSjis(byte & 0x7F, src[i + 1] & 0x7F);
            *dst++ = pair.first;
            *dst++ = pair.second;
            i += 2;
        }
    }
    out.resize(static_cast<std::size_t>(dst - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

std::string SjisToEuc(std::string_view S) {
    // A half-width katakana grows to two bytes, nothing grows more.
    std::string out(S.size() * 2, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(S.data());
    const std::size_t size = S.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char byte = src[i];
        if (byte < 0x80) {
            *dst++ = byte;
            ++i;
        } else if (byte >= 0xA1 && byte <= 0xDF) {
            *dst++ = 0x8E;
            *dst++ = byte;
            ++i;
        } else if (i + 1 >= size) {
            break;
        } else {
            const BytePair pair = SjisToJis(byte, src[i + 1]);
            *dst++ = pair.first | 0x80;
            *dst++ = pair.second | 0x80;
            i += 2;
        }
    }
    out.resize(static_cast<std::size_t>(dst - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

std::string Base64Encode(std::string_view S) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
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

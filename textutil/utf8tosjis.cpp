#include "textutil/utf8tosjis.h"

#include "platform/codepage932.h"
#include "textutil/text_error.h"

#include <cstdint>

namespace {

// Byte at index, or zero past the end: a cut-off sequence reads its missing bytes as zero.
inline std::uint32_t ByteAt(std::string_view s, std::size_t index) {
    return index < s.size() ? static_cast<unsigned char>(s[index]) : 0;
}

// Writes a code point of a four-byte sequence; returns the new end of the output.
char16_t* WriteCodePoint(char16_t* dst, std::uint32_t codePoint) {
    if (codePoint >= 0x10000 && codePoint <= 0x10FFFF) {
        codePoint -= 0x10000;
        *dst++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
        *dst++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        // Beyond Unicode or written too long: no character the code page holds either way.
        *dst++ = u'\uFFFD';
    }
    return dst;
}

std::u16string DecodeToUtf16(std::string_view s) {
    // Every sequence gives at most as many code units as it has bytes.
    std::u16string out(s.size(), u'\0');
    char16_t* const begin = out.data();
    char16_t* dst = begin;
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t size = s.size();
    std::size_t i = 0;
    while (i < size) {
        const std::uint32_t lead = bytes[i];
        if (lead < 0x80) {
            if (lead == 0) {
                break;
            }
            *dst++ = static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        char16_t unit;
        if (lead >= 0xE0 && lead <= 0xEF) {
            unit = static_cast<char16_t>((lead & 0x0F) << 12 | (ByteAt(s, i + 1) & 0x3F) << 6 |
                                         (ByteAt(s, i + 2) & 0x3F));
            i += 3;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            unit = static_cast<char16_t>((lead & 0x1F) << 6 | (ByteAt(s, i + 1) & 0x3F));
            i += 2;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            dst = WriteCodePoint(dst, (lead & 0x07) << 18 | (ByteAt(s, i + 1) & 0x3F) << 12 |
                                          (ByteAt(s, i + 2) & 0x3F) << 6 | (ByteAt(s, i + 3) & 0x3F));
            i += 4;
            continue;
        } else {
            throw TextError("UTF-8 Unknown code.");
        }
        // A decoded zero ends the text as a zero byte does.
        if (unit == 0) {
            break;
        }
        *dst++ = unit;
    }
    out.resize(static_cast<std::size_t>(dst - begin));
    return out;
}

} // namespace

std::string DecodeUtf8(std::string_view S) {
    return platform::Utf16ToSjis(DecodeToUtf16(S));
}

std::string Utf8ToSjis(std::string_view S) {
    return DecodeUtf8(S);
}

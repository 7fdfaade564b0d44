#include "textutil/utf8tosjis.h"

#include "platform/codepage932.h"
#include "textutil/text_error.h"

#include <cstdint>

namespace {

// Byte at index, or zero past the end: a cut-off sequence reads its missing bytes as zero.
inline std::uint32_t ByteAt(std::string_view s, std::size_t index) {
    return index < s.size() ? static_cast<unsigned char>(s[index]) : 0;
}

void AppendCodePoint(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint >= 0x10000 && codePoint <= 0x10FFFF) {
        codePoint -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        // Beyond Unicode or written too long: no character the code page holds either way.
        out.push_back(u'\uFFFD');
    }
}

std::u16string DecodeToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::uint32_t lead = ByteAt(s, i);
        std::size_t length;
        if (lead == 0) {
            break;
        }
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            length = 1;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            out.push_back(static_cast<char16_t>((lead & 0x1F) << 6 | (ByteAt(s, i + 1) & 0x3F)));
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            out.push_back(static_cast<char16_t>((lead & 0x0F) << 12 | (ByteAt(s, i + 1) & 0x3F) << 6 |
                                                (ByteAt(s, i + 2) & 0x3F)));
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            AppendCodePoint(out, (lead & 0x07) << 18 | (ByteAt(s, i + 1) & 0x3F) << 12 |
                                     (ByteAt(s, i + 2) & 0x3F) << 6 | (ByteAt(s, i + 3) & 0x3F));
            length = 4;
        } else {
            throw TextError("UTF-8 Unknown code.");
        }
        i += length;
    }
    // A decoded zero ends the text as a zero byte does.
    if (const auto zero = out.find(u'\0'); zero != std::u16string::npos) {
        out.resize(zero);
    }
    return out;
}

} // namespace

std::string DecodeUtf8(std::string_view S) { return platform::Utf16ToSjis(DecodeToUtf16(S)); }

std::string Utf8ToSjis(std::string_view S) { return DecodeUtf8(S); }

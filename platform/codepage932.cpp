#include "platform/codepage932.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Both tables are made from iconv when the program is built (platform/codegen).
// Indexed by the byte for single bytes and by (lead << 8 | trail) for pairs.
constexpr std::array<char16_t, 65536> kDecoding = {
#include "cp932_decode_table.inc"
};

// Indexed by the UTF-16 code unit: a single byte (below 0x100), a pair (lead << 8 | trail) or
// kUnmappedCode (every real code is below 0xFD00).
constexpr std::array<std::uint16_t, 65536> kEncoding = {
#include "cp932_encode_table.inc"
};

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Calls sink(char16_t) for each character of the Shift-JIS text.
template <typename Sink> void DecodeSjis(std::string_view sjis, Sink sink) {
    const std::size_t size = sjis.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(sjis[i]);
        if (!IsLeadByte(byte)) {
            sink(kDecoding[byte]);
            continue;
        }
        if (i + 1 < size && IsTrailRange(static_cast<unsigned char>(sjis[i + 1]))) {
            sink(kDecoding[byte << 8 | static_cast<unsigned char>(sjis[i + 1])]);
            ++i;
        } else {
            sink(kReplacement);
        }
    }
}

void AppendUtf8(std::string& out, char16_t unit) {
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | unit >> 6));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | unit >> 12));
        out.push_back(static_cast<char>(0x80 | (unit >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

} // namespace

const std::uint16_t* Utf16ToSjisTable() {
    return kEncoding.data();
}

bool CodePage932CanHold(char32_t codePoint) {
    return codePoint <= 0xFFFF && kEncoding[codePoint] != kUnmappedCode;
}

std::u16string SjisToUtf16(std::string_view sjis) {
    std::u16string out;
    out.reserve(sjis.size());
    DecodeSjis(sjis, [&out](char16_t unit) { out.push_back(unit); });
    return out;
}

bool IsCodePage932Text(std::string_view bytes) {
    bool valid = true;
    DecodeSjis(bytes, [&valid](char16_t unit) { valid = valid && unit != kReplacement; });
    return valid;
}

std::string Utf16ToSjis(std::u16string_view utf16) {
    const std::array<std::uint16_t, 65536>& encode = kEncoding;
    // Each code unit gives at most two bytes; write into a buffer of that size and cut it after.
    std::string out(utf16.size() * 2, '\0');
    char* dst = out.data();
    const std::size_t size = utf16.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = utf16[i];
        const std::uint16_t code = encode[unit];
        if (code < 0x100) {
            *dst++ = static_cast<char>(code);
        } else if (code != kUnmappedCode) {
            *dst++ = static_cast<char>(code >> 8);
            *dst++ = static_cast<char>(code & 0xFF);
        } else {
            // A surrogate pair is one character beyond U+FFFF: one "?" for both halves.
            if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(utf16[i + 1])) {
                ++i;
            }
            *dst++ = '?';
        }
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out;
}

QString SjisToQString(std::string_view sjis) {
    const std::u16string utf16 = SjisToUtf16(sjis);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string QStringToSjis(const QString& text) {
    return Utf16ToSjis(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<std::size_t>(text.size())));
}

QStringList CharactersCodePage932CannotHold(const QString& text) {
    QStringList lost;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        if (kEncoding[character[0].unicode()] == kUnmappedCode && !lost.contains(character))
            lost << character;
    }
    return lost;
}

std::string SjisToUtf8(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    DecodeSjis(sjis, [&out](char16_t unit) { AppendUtf8(out, unit); });
    return out;
}

std::string Utf8ToSjisLossy(std::string_view utf8) {
    return QStringToSjis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace platform

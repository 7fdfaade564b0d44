#include "platform/codepage932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

class Iconv {
  public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv has no conversion from ") + from + " to " + to +
                                     "; code page 932 text cannot be handled");
        }
    }
    ~Iconv() { iconv_close(handle_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts one whole input; returns the output bytes, or nothing when iconv rejects any of it.
    bool Convert(const char* in, std::size_t inLength, std::string& out) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* inPtr = const_cast<char*>(in);
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(handle_, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            return false;
        }
        out.assign(buffer, outPtr);
        return true;
    }

  private:
    iconv_t handle_;
};

// The decoding table is made from iconv when the program is built (cp932_decode_table); the encoding
// table is built from iconv on its first use, which most starts never reach before the first save.
// Indexed by the byte for single bytes and by (lead << 8 | trail) for pairs.
constexpr std::array<char16_t, 65536> kDecoding = {
#include "cp932_decode_table.inc"
};

struct EncodeTable {
    // Indexed by the UTF-16 code unit: a single byte (below 0x100), a pair (lead << 8 | trail) or
    // kUnmappedCode (every real code is below 0xFD00).
    std::array<std::uint16_t, 65536> codes{};

    EncodeTable() {
        codes.fill(kUnmappedCode);
        Iconv fromUtf16("CP932", "UTF-16LE");
        std::string out;
        for (unsigned unit = 0; unit < 65536; ++unit) {
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                continue;
            }
            const char bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
            if (!fromUtf16.Convert(bytes, 2, out)) {
                continue;
            }
            if (out.size() == 1) {
                codes[unit] = static_cast<unsigned char>(out[0]);
            } else if (out.size() == 2) {
                codes[unit] = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                         static_cast<unsigned char>(out[1]));
            }
        }
    }
};

const std::array<std::uint16_t, 65536>& Encoding() {
    static const EncodeTable table;
    return table.codes;
}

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
    return Encoding().data();
}

std::u16string SjisToUtf16(std::string_view sjis) {
    std::u16string out;
    out.reserve(sjis.size());
    DecodeSjis(sjis, [&out](char16_t unit) { out.push_back(unit); });
    return out;
}

std::string Utf16ToSjis(std::u16string_view utf16) {
    const std::array<std::uint16_t, 65536>& encode = Encoding();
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

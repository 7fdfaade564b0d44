#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

// Code page 932 (Shift-JIS as Windows uses it): the lead-byte test and the conversions between its
// bytes and Unicode, both as glibc iconv "CP932" has them. Both tables are made from iconv when the
// program is built, so a start loads no iconv module.
//
// Decoding (bytes to Unicode): a byte or pair the code page leaves undefined becomes one U+FFFD.
// A lead byte followed by a byte outside the trail range (0x40-0x7E, 0x80-0xFC) becomes U+FFFD on its
// own and the next byte is decoded by itself, so a damaged text never swallows a following ASCII byte.
// A lead byte at the very end of the text becomes U+FFFD.
//
// Encoding (Unicode to bytes): every character the code page cannot hold becomes one "?": a surrogate
// pair (a character beyond U+FFFF) gives a single "?", a lone surrogate gives "?" too.
namespace platform {

// True for 0x81-0x9F and 0xE0-0xFC, whatever the locale says.
constexpr bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True for 0x40-0x7E and 0x80-0xFC, the bytes that may follow a lead byte.
constexpr bool IsTrailRange(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The encoding table behind Utf16ToSjis, for converters that go a character at a time. Indexed by a
// UTF-16 code unit: a single byte (below 0x100), a pair (lead << 8 | trail) or kUnmappedCode.
inline constexpr std::uint16_t kUnmappedCode = 0xFFFF;
const std::uint16_t* Utf16ToSjisTable();

// True when the code page has a code for the character (none beyond U+FFFF does).
bool CodePage932CanHold(char32_t codePoint);

std::u16string SjisToUtf16(std::string_view sjis);
// True when every byte and pair is defined in the code page (decoding gives no U+FFFD).
bool IsCodePage932Text(std::string_view bytes);
std::string Utf16ToSjis(std::u16string_view utf16);

QString SjisToQString(std::string_view sjis);
std::string QStringToSjis(const QString& text);
// The characters of the text that QStringToSjis turns into "?", each once, in the order met (a
// character beyond U+FFFF as its two code units).
QStringList CharactersCodePage932CannotHold(const QString& text);

std::string SjisToUtf8(std::string_view sjis);
// For file names and widget text; invalid UTF-8 counts as characters the code page cannot hold ("?").
// Not the strict decoder that service pages go through (Utf8ToSjis in textutil).
std::string Utf8ToSjisLossy(std::string_view utf8);

} // namespace platform

/*
 * Decides what media type a main-frame answer is shown as. AnswerMediaType keeps the type the
 * Content-Type names, and only when that names none does SniffUnknownType look at the first
 * kHeaderBytes. The sniffer tries leading markup first, then the signature table in its order,
 * then an mp4 ftyp box. Last, a scan for binary-data bytes picks application/octet-stream over
 * text/plain. The helpers are pure functions over a string_view and share no state.
 */
#include "platform/browser/answer_type.h"

#include "platform/browser/page_charset.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace platform::browser {
namespace {

// The resource header: no rule looks further.
constexpr qsizetype kHeaderBytes = 1445;

// Bytes that a signature names: `pattern` under `mask` (0xFF: the byte as it is, 0x00: any byte).
struct Signature {
    // Bytes from the start of the header. Wherever the mask is 0x00, the pattern holds 0x00,
    // because the masked header byte is compared to it.
    std::string_view pattern;
    // Indexed alongside pattern, so a non-empty mask is as long as its pattern.
    std::string_view mask; // empty: every byte as it is
    const char* type;
};

using namespace std::string_view_literals;

// In order: markup-free text marks, images, audio and video, archives.
constexpr std::array kSignatures{
    Signature{"%PDF-"sv, {}, "application/pdf"},
    Signature{"%!PS-Adobe-"sv, {}, "application/postscript"},
    Signature{"\xFE\xFF"sv, {}, "text/plain"},
    Signature{"\xFF\xFE"sv, {}, "text/plain"},
    Signature{"\xEF\xBB\xBF"sv, {}, "text/plain"},
    Signature{"\x00\x00\x01\x00"sv, {}, "image/x-icon"},
    Signature{"\x00\x00\x02\x00"sv, {}, "image/x-icon"},
    Signature{"BM"sv, {}, "image/bmp"},
    Signature{"GIF87a"sv, {}, "image/gif"},
    Signature{"GIF89a"sv, {}, "image/gif"},
    Signature{"RIFF\x00\x00\x00\x00WEBPVP"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"sv,
              "image/webp"},
    Signature{"\x89PNG\r\n\x1A\n"sv, {}, "image/png"},
    Signature{"\xFF\xD8\xFF"sv, {}, "image/jpeg"},
    Signature{"FORM\x00\x00\x00\x00"
              "AIFF"sv,
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "audio/aiff"},
    Signature{"ID3"sv, {}, "audio/mpeg"},
    Signature{"OggS\x00"sv, {}, "application/ogg"},
    Signature{"MThd\x00\x00\x00\x06"sv, {}, "audio/midi"},
    Signature{"RIFF\x00\x00\x00\x00"
              "AVI "sv,
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "video/avi"},
    Signature{"RIFF\x00\x00\x00\x00WAVE"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv,
              "audio/wave"},
    // The EBML mark, which Chromium takes for WebM.
    Signature{"\x1A\x45\xDF\xA3"sv, {}, "video/webm"},
    Signature{"\x1F\x8B\x08"sv, {}, "application/x-gzip"},
    Signature{"PK\x03\x04"sv, {}, "application/zip"},
    Signature{"Rar!\x1A\x07\x00"sv, {}, "application/x-rar-compressed"},
};

// Tags that make a page of what follows blanks, each ended by a blank or ">".
constexpr std::array kPageTags{"!DOCTYPE HTML"sv,
                               "HTML"sv,
                               "HEAD"sv,
                               "SCRIPT"sv,
                               "IFRAME"sv,
                               "H1"sv,
                               "DIV"sv,
                               "FONT"sv,
                               "TABLE"sv,
                               "A"sv,
                               "STYLE"sv,
                               "TITLE"sv,
                               "B"sv,
                               "BODY"sv,
                               "BR"sv,
                               "P"sv,
                               "!--"sv};

// Only these five bytes are skipped before markup. A byte-order mark is not among them, so a page
// that opens with one falls through to the text/plain signatures.
bool IsBlank(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Control bytes that mark binary data. Tab, line feed, form feed, carriage return and escape
// (0x1B) are left out, so text that holds them stays text/plain.
bool IsBinaryDataByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x08 || b == 0x0B || (b >= 0x0E && b <= 0x1A) || (b >= 0x1C && b <= 0x1F);
}

// ASCII only, with no locale. The words it is compared against must already be upper case, as
// kPageTags are.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Each pattern byte must equal the header byte under its mask, and a header shorter than the
// pattern never matches. For example, the WebP entry masks bytes 4 to 7 (the RIFF size) to 0, so
// any size matches.
bool Matches(std::string_view header, const Signature& signature) {
    if (header.size() < signature.pattern.size())
        return false;
    for (std::size_t i = 0; i < signature.pattern.size(); ++i) {
        const auto mask = signature.mask.empty() ? 0xFF : static_cast<unsigned char>(signature.mask[i]);
        if ((static_cast<unsigned char>(header[i]) & mask) !=
            static_cast<unsigned char>(signature.pattern[i]))
            return false;
    }
    return true;
}

// `text` opens with `word` (letters in any case) followed by `terminators` or the end when those are empty.
bool OpensWith(std::string_view text, std::string_view word, std::string_view terminators) {
    // With terminators, one byte past the word must exist: "<html" at the very end of the header
    // is no page, while "<html>" is.
    if (text.size() < word.size() + (terminators.empty() ? 0 : 1))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Upper(text[i]) != word[i])
            return false;
    }
    return terminators.empty() || terminators.find(text[word.size()]) != std::string_view::npos;
}

// Markup after leading blanks: a page tag, or an XML declaration.
const char* MarkupType(std::string_view header) {
    while (!header.empty() && IsBlank(header.front()))
        header.remove_prefix(1);
    // Any byte before the '<' other than a blank means no markup, and the signatures decide.
    if (header.empty() || header.front() != '<')
        return nullptr;
    header.remove_prefix(1);
    // For example, "  <Div class=x>" loses its blanks and '<', and "Div " matches DIV followed by
    // a space, giving text/html. Only a space or '>' ends a tag, and ?XML needs nothing after it.
    for (const std::string_view tag : kPageTags) {
        if (OpensWith(header, tag, " >"))
            return "text/html";
    }
    return OpensWith(header, "?XML", {}) ? "text/xml" : nullptr;
}

// The caller must guarantee four bytes. For example, 00 00 00 18 gives 24.
std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// An "ftyp" box that names the brand "mp4", as major brand or among the compatible ones.
bool IsMp4(std::string_view header) {
    if (header.size() < 12)
        return false;
    // The box must lie wholly within the header and its size must be a multiple of four.
    const std::uint32_t boxSize = BigEndian32(header);
    if (header.size() < boxSize || boxSize % 4 != 0 || header.substr(4, 4) != "ftyp")
        return false;
    // Bytes 8 to 10 hold the major brand. Bytes 12 to 15 (the minor version) are skipped, and
    // compatible brands are read from 16 in steps of four: a 24-byte box checks offsets 16 and 20.
    if (header.substr(8, 3) == "mp4")
        return true;
    for (std::uint32_t at = 16; at < boxSize; at += 4) {
        if (header.substr(at, 3) == "mp4")
            return true;
    }
    return false;
}

bool HoldsBinaryData(std::string_view header) {
    for (const char c : header) {
        if (IsBinaryDataByte(c))
            return true;
    }
    return false;
}

// Content-Type values that name no type of their own.
bool NamesUnknownType(const QByteArray& mediaType) {
    return mediaType.isEmpty() || mediaType == "unknown/unknown" || mediaType == "application/unknown" ||
           mediaType == "*/*";
}

} // namespace

// Every rule, the binary scan included, sees the same truncated bytes; an empty array ends as
// text/plain.
QByteArray SniffUnknownType(const QByteArray& bytes) {
    const std::string_view header(bytes.constData(),
                                  static_cast<std::size_t>(qMin(bytes.size(), kHeaderBytes)));
    if (const char* markup = MarkupType(header))
        return markup;
    for (const Signature& signature : kSignatures) {
        if (Matches(header, signature))
            return signature.type;
    }
    if (IsMp4(header))
        return "video/mp4";
    // Reached only when no markup, signature or mp4 box matched.
    return HoldsBinaryData(header) ? "application/octet-stream" : "text/plain";
}

// Bytes are sniffed only when the named type is empty or a placeholder, so an explicit text/plain
// is kept even for binary bytes.
QByteArray AnswerMediaType(const QByteArray& contentType, const QByteArray& bytes) {
    const QByteArray named = MediaTypeOf(contentType);
    return NamesUnknownType(named) ? SniffUnknownType(bytes) : named;
}

} // namespace platform::browser

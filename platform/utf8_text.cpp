#include "platform/utf8_text.h"

#include "platform/codepage932.h"

namespace platform {
namespace {

// One character of strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); a size of
// 0 when the bytes at `at` are none.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t size = 0;
};

struct LeadRule {
    std::size_t size;
    char32_t bits;
    char32_t lowest;
};

LeadRule RuleOfLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, lead & 0x1Fu, 0x80};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, lead & 0x0Fu, 0x800};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, lead & 0x07u, 0x10000};
    return {0, 0, 0};
}

Utf8Character CharacterAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return {lead, 1};
    const LeadRule rule = RuleOfLead(lead);
    if (rule.size == 0 || at + rule.size > bytes.size())
        return {};
    char32_t codePoint = rule.bits;
    for (std::size_t i = 1; i < rule.size; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return {};
        codePoint = codePoint << 6 | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < rule.lowest || codePoint > 0x10FFFF || surrogate)
        return {};
    return {codePoint, rule.size};
}

// The byte a Shift-JIS kanji's trail would put right after a three-byte character read by chance.
bool IsAsciiTrailByte(std::string_view bytes, std::size_t at) {
    return at < bytes.size() && bytes[at] >= 0x40 && bytes[at] <= 0x7E;
}

// Whether a character of three or four bytes that ends just before `end` could be Shift-JIS read by
// chance: only when its last byte is a Shift-JIS lead (0x80-0x9F) and the next byte that lead's trail.
// A last byte of 0xA0-0xBF would be a half-width katakana of its own, so a letter after it is a letter
// in both readings.
bool MayBeShiftJisByChance(std::string_view bytes, std::size_t end) {
    return static_cast<unsigned char>(bytes[end - 1]) < 0xA0 && IsAsciiTrailByte(bytes, end);
}

} // namespace

bool LooksLikeUtf8Text(std::string_view bytes) {
    bool editorText = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character character = CharacterAt(bytes, at);
        // Emoji are no Shift-JIS either, but an editor saves them; Shift-JIS gives a four-byte
        // sequence only with a user-defined character (lead 0xF0-0xF4).
        const bool editorCharacter = CodePage932CanHold(character.codePoint) || character.codePoint > 0xFFFF;
        if (character.size == 0 || !editorCharacter)
            return false;
        at += character.size;
        editorText = editorText || (character.size >= 3 && !MayBeShiftJisByChance(bytes, at));
    }
    return editorText;
}

} // namespace platform

#pragma once

#include <string_view>

// Telling a data file that an editor saved in UTF-8 from Shift-JIS bytes that only happen to be valid
// UTF-8. About half of all kana and kanji, alone, are valid code page 932 in their UTF-8 form, so the
// code page check cannot tell such a file; this rule does.
namespace platform {

// True when the bytes are valid UTF-8, every character they hold is one code page 932 can hold (or an
// emoji beyond U+FFFF), and at least one character of three or four bytes is followed by a line end, a
// blank, punctuation, another multi-byte character or the end of the text, or ends in a byte of
// 0xA0-0xBF.
//
// Why: Shift-JIS text is valid UTF-8 only by chance, in two ways. A half-width katakana pair reads as
// a two-byte character (Latin, Greek, Cyrillic), and a kanji whose lead byte is 0xE0-0xEF, trail byte
// 0x80-0xBF, followed by a kanji whose lead is 0x81-0x9F, reads as a three-byte character ending in
// 0x80-0x9F followed by that kanji's trail byte, 0x40-0x7E (a letter or "@[\]^_`{|}~"). So two-byte
// characters prove nothing, and neither does a three-byte one so ending and directly followed by such a
// byte; an editor's UTF-8 text has other characters around its kana and kanji.
bool LooksLikeUtf8Text(std::string_view bytes);

} // namespace platform

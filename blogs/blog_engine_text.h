#pragma once

// Text the engines send and search: character sets, switches, titles, form values and page cuts.

#include "textutil/trim.h"

#include <optional>
#include <string>
#include <string_view>

// Character sets of the blog services' pages and forms.
enum class BlogCharset { ShiftJis, EucJp, Utf8 };

// A row's comments or trackbacks switch: on when its trimmed text is not empty.
bool SwitchIsOn(std::string_view text);

// The text trimmed of blanks and control characters; `fallback` when nothing is left.
std::string TrimmedOr(std::string_view text, std::string_view fallback);

// The blog's address with "/" appended when it does not end in one: the base of its admin pages.
std::string BlogBase(std::string_view blogUrl);

// True when the page holds the marker.
bool Contains(std::string_view page, std::string_view marker);

// A date or time field: the number with leading zeros up to `width` digits.
std::string PaddedDigits(int value, int width);

// The title a posting routine sends: its first `chars` characters, a double-byte one counting as one.
std::string CutTitle(std::string_view title, int chars = 50);

// Page bytes in the given set converted to Shift-JIS; nothing when the bytes do not decode.
std::optional<std::string> PageToSjis(std::string_view page, BlogCharset charset);

// Shift-JIS text converted to the given set.
std::string SjisTo(std::string_view sjis, BlogCharset charset);

// Shift-JIS text converted to the given set and percent-encoded for a form body.
std::string EncodeFormValue(std::string_view sjis, BlogCharset charset);

// The trimmed text after the first value=" of a list option (its attributes and label) up to the next quote.
std::string OptionValue(std::string_view option);

// Text between the first `from` and the end of S, cut just after the "<" of the first `endTag` that
// follows; "" when `from` is missing, the rest of S when `endTag` is.
std::string CutBlock(std::string_view S, std::string_view from, std::string_view endTag);

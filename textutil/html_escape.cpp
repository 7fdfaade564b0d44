/*
 * Escapes scraped text for HTML body text or for attribute values, one byte at a time. Each public
 * routine passes one of two byte tables to the shared Escaped loop.
 */
#include "textutil/html_escape.h"

#include "textutil/toolstd.h"

namespace {

std::string_view TextEscape(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return {};
    }
}

// Uses numeric references instead of named entities, and escapes both quote kinds, so a value
// stays intact inside either quoting style.
std::string_view AttributeEscape(char c) {
    switch (c) {
    case '&':
        return "&#38;";
    case '<':
        return "&#60;";
    case '>':
        return "&#62;";
    case '"':
        return "&#34;";
    case '\'':
        return "&#39;";
    default:
        return {};
    }
}

// An empty escape means the byte is copied unchanged. The reserve is only a lower bound, since
// each escaped byte grows to four or five bytes.
template <typename EscapeOf> std::string Escaped(std::string_view text, EscapeOf escapeOf) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const std::string_view escape = escapeOf(c);
        if (escape.empty())
            out += c;
        else
            out += escape;
    }
    return out;
}

} // namespace

std::string EscapeHtmlText(std::string_view text) {
    return Escaped(text, TextEscape);
}

std::string EscapeHtmlAttribute(std::string_view value) {
    return Escaped(value, AttributeEscape);
}

// Decoding first keeps existing entities from being escaped twice: "&amp;" becomes "&" and then
// "&#38;", not "&#38;amp;".
std::string ReescapeHtmlAttribute(std::string_view pageValue) {
    return EscapeHtmlAttribute(HtmlDecode(pageValue));
}

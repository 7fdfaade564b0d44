/*
 * Converts between a memo's text and the stored snippet data, where each line ends in a backslash
 * and "n". The break search steps over Shift-JIS double-byte characters whole, so a trail byte of
 * 0x5C followed by "n" is never taken for a break. Both the conversion back to text and the break
 * test depend on that search.
 */
#include "snippets/snippet_row.h"

#include "appdata/text_lines.h"
#include "platform/codepage932.h"

namespace snippets {

namespace {
// Two characters, a backslash and "n", not a newline.
constexpr std::string_view kStoredBreak = "\\n";
}

std::string SnippetDataFromText(std::string_view memoText) {
    std::string data;
    for (const std::string& line : appdata::SplitLines(memoText)) {
        data += line;
        // Every line gets the marker, the last one included: "a" CR LF "b" becomes a, backslash-n,
        // b, backslash-n.
        data += kStoredBreak;
    }
    return data;
}

std::size_t FindStoredBreak(std::string_view data, std::size_t from) {
    for (std::size_t i = from; i < data.size();) {
        if (data.substr(i, kStoredBreak.size()) == kStoredBreak)
            return i;
        // A double-byte character is stepped over whole: its trail byte may be a backslash (0x5C).
        i += platform::IsLeadByte(static_cast<unsigned char>(data[i])) && i + 1 < data.size() ? 2 : 1;
    }
    return std::string_view::npos;
}

std::string SnippetDataToText(std::string_view data) {
    std::string text;
    text.reserve(data.size());
    std::size_t from = 0;
    for (std::size_t at = FindStoredBreak(data, from); at != std::string_view::npos;
         at = FindStoredBreak(data, from)) {
        // Each marker becomes CR LF, so stored "a\nb\n" reads back as "a" CR LF "b" CR LF, plus an
        // empty final piece.
        text += data.substr(from, at - from);
        text += "\r\n";
        // The search resumes just past the two-byte marker.
        from = at + kStoredBreak.size();
    }
    text += data.substr(from);
    return text;
}

bool HoldsStoredBreak(std::string_view text) {
    return FindStoredBreak(text, 0) != std::string_view::npos;
}

} // namespace snippets

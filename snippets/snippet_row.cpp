#include "snippets/snippet_row.h"

#include "appdata/text_lines.h"
#include "platform/codepage932.h"

namespace snippets {

namespace {
constexpr std::string_view kStoredBreak = "\\n";
}

std::string SnippetDataFromText(std::string_view memoText) {
    std::string data;
    for (const std::string& line : appdata::SplitLines(memoText)) {
        data += line;
        data += kStoredBreak;
    }
    return data;
}

std::string SnippetDataToText(std::string_view data) {
    std::string text;
    text.reserve(data.size());
    for (std::size_t i = 0; i < data.size();) {
        // A double-byte character is copied whole: its trail byte may be a backslash (0x5C).
        const std::size_t length =
            platform::IsLeadByte(static_cast<unsigned char>(data[i])) && i + 1 < data.size() ? 2 : 1;
        if (data.substr(i, kStoredBreak.size()) == kStoredBreak) {
            text += "\r\n";
            i += kStoredBreak.size();
        } else {
            text += data.substr(i, length);
            i += length;
        }
    }
    return text;
}

} // namespace snippets

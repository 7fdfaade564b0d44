#pragma once

#include <string>
#include <string_view>

// A free space: a named HTML snippet (Shift-JIS bytes). In the list and its file every line of the
// data is followed by a backslash and "n", the last line too.
namespace snippets {

struct FreeSpaceRow {
    std::string name;
    std::string data;

    bool operator==(const FreeSpaceRow&) const = default;
};

// The stored data of a memo's text: each line followed by backslash-n; a final line break of the
// memo adds no empty line.
std::string SnippetDataFromText(std::string_view memoText);

// Where the next backslash-n pair starts at or after from; npos when there is none. The trail byte of a
// double-byte character (0x5C in "表" or "ソ") starts no pair.
std::size_t FindStoredBreak(std::string_view data, std::size_t from);

// The text of stored data: every backslash-n pair becomes CR LF, one typed by the user as well.
std::string SnippetDataToText(std::string_view data);

// True when a memo's text (Shift-JIS) holds a backslash-n pair, which will read back as a line break.
bool HoldsStoredBreak(std::string_view text);

} // namespace snippets

/*
 * Turns memo text into stored snippet data, with a literal backslash-n after every line, and turns
 * it back with CRLF breaks.
 */
#include "mainwindow/snippet_row.h"

#include "mainwindow/text_lines.h"
#include "textutil/toolstd.h"

namespace mainwindow {

namespace {
// Two characters, a backslash and "n", not a newline.
constexpr std::string_view kStoredBreak = "\\n";
}

// Every line gets the marker, the last one too, so "a" and "b" give "a\nb\n".
std::string SnippetDataFromText(std::string_view memoText) {
    std::string data;
    for (const std::string& line : SplitLines(memoText)) {
        data += line;
        data += kStoredBreak;
    }
    return data;
}

// A trailing marker therefore becomes a trailing CRLF.
std::string SnippetDataToText(std::string_view data) {
    return ReplaceAll(data, kStoredBreak, "\r\n");
}

} // namespace mainwindow

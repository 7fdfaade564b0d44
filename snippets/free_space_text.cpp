/*
 * Converts free-space text between the memo's LF-only form and the file's CR LF form.
 */
#include "snippets/free_space_text.h"

#include "appdata/text_lines.h"

namespace snippets {

std::string FreeTextToFile(std::string_view memoText) {
    return appdata::JoinLinesCrlf(appdata::SplitLines(memoText));
}

std::string FreeTextFromFile(std::string_view fileContent) {
    std::string text;
    text.reserve(fileContent.size());
    // Each CR becomes one line break and swallows an LF that follows it, so "a\r\nb" gives "a\nb",
    // while a lone LF is kept as it is.
    for (std::size_t i = 0; i < fileContent.size(); ++i) {
        const char c = fileContent[i];
        if (c == '\r') {
            text += '\n';
            if (i + 1 < fileContent.size() && fileContent[i + 1] == '\n')
                ++i;
        } else if (c != '\0') {
            text += c;
        }
    }
    return text;
}

} // namespace snippets

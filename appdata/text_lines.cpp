/*
 * Turns text into lines and back: SplitLines cuts at CR LF, LF or CR, SplitRowLines also drops
 * blank lines, and JoinLinesCrlf ends each line with CR LF. The file functions read the whole file
 * first, so a file that was not read gives nothing rather than an empty list. Saving hands the
 * joined text to an atomic write.
 */
#include "appdata/text_lines.h"

#include "platform/atomic_file.h"
#include "platform/data_file.h"
#include "textutil/trim.h"

#include <algorithm>
#include <utility>

namespace appdata {

// Worked case "a\r\n\rb": the CR at 1 gives "a" and the LF at 2 is skipped; the CR at 3 gives "";
// the unended "b" is added after the loop.
StringList SplitLines(std::string_view text) {
    StringList lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR followed by LF is one line end; without this skip the LF would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

bool IsBlankLine(std::string_view line) {
    return TrimBlankOrControl(line).empty();
}

StringList SplitRowLines(std::string_view text) {
    StringList lines = SplitLines(text);
    std::erase_if(lines, [](const std::string& line) { return IsBlankLine(line); });
    return lines;
}

std::string JoinLinesCrlf(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    platform::DataFileContent content = platform::ReadDataFile(file);
    if (content.state != platform::ReadState::Read)
        return std::nullopt;
    return std::move(content.bytes);
}

std::optional<StringList> LoadLinesFile(const std::filesystem::path& file) {
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return std::nullopt;
    return SplitLines(*bytes);
}

std::optional<StringList> LoadRowLines(const std::filesystem::path& file) {
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return std::nullopt;
    return SplitRowLines(*bytes);
}

bool SaveLinesFile(const std::filesystem::path& file, const StringList& lines) {
    return platform::WriteFileAtomically(file, JoinLinesCrlf(lines));
}

} // namespace appdata

/*
 * Parses the update list. It splits the text into lines, trims them, and reads the build from the
 * first line. It also turns listed paths into file names, checked relative paths and download
 * addresses.
 */
#include "updater/update_list.h"

#include "textutil/percent_encode.h"

#include <algorithm>
#include <charconv>

namespace updater {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The unsigned cast keeps bytes from 0x80 up, such as multibyte name bytes, from counting as
// control characters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }

// Any colon, wherever it stands, counts as a drive.
bool HasDrive(std::string_view path) { return path.find(':') != std::string_view::npos; }

} // namespace

void ForEachUpdateListLine(std::string_view text, const std::function<bool(std::string_view)>& each) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (!each(text.substr(start, end - start)))
            return;
        // CR LF is one break, and a lone CR or LF is another. "a\r\nb\n" gives a and b, and the
        // final break adds no empty line, but "a\n\nb" gives an empty middle line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::optional<int> ListedBuild(std::string_view text) {
    std::optional<std::string> first;
    ForEachUpdateListLine(text, [&first](std::string_view line) {
        first = TrimUpdateLine(line);
        return false;
    });
    if (!first)
        return std::nullopt;
    int build = 0;
    // from_chars takes an optional minus but no plus. "12" is 12 and "-3" is -3, while "12a" or an
    // out-of-range number gives 0.
    const auto [end, error] = std::from_chars(first->data(), first->data() + first->size(), build);
    if (error != std::errc() || end != first->data() + first->size())
        return 0;
    return build;
}

std::string TrimUpdateLine(std::string_view line) {
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && IsBlankOrControl(line[first]))
        ++first;
    while (last > first && IsBlankOrControl(line[last - 1]))
        --last;
    return std::string(line.substr(first, last - first));
}

std::string ListedFileName(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::optional<std::filesystem::path> SafeRelativePath(std::string_view path) {
    if (path.empty() || IsSeparator(path.front()) || HasDrive(path))
        return std::nullopt;
    std::filesystem::path result;
    std::size_t start = 0;
    // The <= visits a trailing empty step too. Empty and "." steps are dropped, so "dir\.\x.dat"
    // becomes dir/x.dat.
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        std::string_view step = path.substr(start, end - start);
        if (step == "..")
            return std::nullopt;
        if (!step.empty() && step != ".")
            result /= std::string(step);
        start = end + 1;
    }
    // A path ending in a separator or ".", such as "dir/" or "dir/.", names no file and is refused
    // even though steps remain.
    const std::string last = ListedFileName(path);
    if (result.empty() || last.empty() || last == ".")
        return std::nullopt;
    return result;
}

std::string FileAddress(std::string_view baseAddress, std::string_view fileName) {
    return std::string(baseAddress) + PercentEncodeUnreserved(fileName);
}

} // namespace updater

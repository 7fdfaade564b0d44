#include "updater/update_list.h"

#include "textutil/percent_encode.h"

#include <charconv>

namespace updater {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }

bool HasDrive(std::string_view path) { return path.find(':') != std::string_view::npos; }

} // namespace

std::vector<std::string> SplitUpdateListLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

std::optional<int> ListedBuild(std::string_view text) {
    std::vector<std::string> lines = SplitUpdateListLines(text);
    if (lines.empty())
        return std::nullopt;
    const std::string first = TrimUpdateLine(lines.front());
    int build = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), build);
    if (error != std::errc() || end != first.data() + first.size())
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
    const std::string last = ListedFileName(path);
    if (result.empty() || last.empty() || last == ".")
        return std::nullopt;
    return result;
}

std::string FileAddress(std::string_view baseAddress, std::string_view fileName) {
    return std::string(baseAddress) + PercentEncodeUnreserved(fileName);
}

} // namespace updater

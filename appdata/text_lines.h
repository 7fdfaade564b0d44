#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Line files of the program: Shift-JIS bytes kept as they are, CR LF written after every line,
// CR LF, LF or CR read as a line end. A line end at the very end starts no further line.
namespace appdata {

using StringList = std::vector<std::string>;

StringList SplitLines(std::string_view text);

// True for a line that holds nothing but blanks, control characters and NUL bytes: an editor's blank
// line, or the tail of NUL bytes a crash can leave in a file.
bool IsBlankLine(std::string_view line);
// The lines of a list file that hold a row: blank lines are left out, since a row of nothing (an
// account, a snippet, a schedule row, a word) makes no sense.
StringList SplitRowLines(std::string_view text);
// Every line followed by CR LF; no lines give the empty text.
std::string JoinLinesCrlf(const StringList& lines);

// The whole content of a file; nothing when it does not exist or cannot be read (platform/data_file.h
// keeps an unreadable file from being written over).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// The lines of a file; nothing when it does not exist or cannot be read.
std::optional<StringList> LoadLinesFile(const std::filesystem::path& file);
// The lines of a list file that hold a row (SplitRowLines).
std::optional<StringList> LoadRowLines(const std::filesystem::path& file);
// Writes through a temporary file renamed over the old one; false when that failed or the file could
// not be read before (old file kept).
bool SaveLinesFile(const std::filesystem::path& file, const StringList& lines);

} // namespace appdata

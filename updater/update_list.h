#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

// Calls each with the lines of the update list in order, until it answers false; CR LF, LF and CR
// all end a line.
void ForEachUpdateListLine(std::string_view text, const std::function<bool(std::string_view)>& each);

// The build on the list's first line, as a decimal number (0 when the line is not one); nothing when
// the list has no line.
std::optional<int> ListedBuild(std::string_view text);

// A line without the blanks and control characters around it.
std::string TrimUpdateLine(std::string_view line);

// The file name of a listed path: what follows its last "\" or "/", or its drive colon.
std::string ListedFileName(std::string_view path);

// The listed path relative to the program folder ("\" and "/" both separate folders, "." steps
// dropped), or nothing when it would lead outside it: an absolute path, a drive, a ".." step, or a
// path that names no file (its last step empty or ".").
std::optional<std::filesystem::path> SafeRelativePath(std::string_view path);

// The address a listed file is fetched from: the base address followed by the file name, every byte
// of the name but letters, digits and "-._~" percent-encoded.
std::string FileAddress(std::string_view baseAddress, std::string_view fileName);

} // namespace updater

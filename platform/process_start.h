#pragma once

#include <QUrl>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a program as a detached process with the given arguments and working folder, never through
// a shell, so arguments reach it as they are. True when the process started.
bool StartProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder);

// Opens an http or https address in the user's browser. Any other scheme, an address that does not
// parse or one without a host is refused (false). Bytes outside ASCII are sent percent-encoded.
bool OpenAddressInBrowser(std::string_view address);

// Opens an existing regular file (a preview page) with the desktop's program for it; false for a
// missing file, a folder or anything else.
bool OpenLocalFile(const std::filesystem::path& file);

// Replaces what hands a checked address to the desktop (tests); an empty function restores it.
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpenerForTests(UrlOpener opener);

} // namespace platform

#pragma once

#include <filesystem>

namespace updater {

// True when the file is the very one this process was started from (the same file, not a copy), so
// that a start that changed the program folder can tell whether it runs the installed program.
bool IsRunningProgram(const std::filesystem::path& file);

} // namespace updater

#pragma once

#include <filesystem>

namespace updater {

// True when folder / relativePath, with every symbolic link on the way that exists resolved, still
// lies inside folder. A link inside the program folder must not carry a listed file out of it.
bool ResolvesInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& relativePath);

} // namespace updater

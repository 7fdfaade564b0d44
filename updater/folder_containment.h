#pragma once

#include <filesystem>
#include <optional>

namespace updater {

// True when folder / relativePath, with every symbolic link on the way that exists resolved, still
// lies inside folder. A link inside the program folder must not carry a listed file out of it.
bool ResolvesInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& relativePath);

// The path relative to folder with every link on the way to the file resolved, so that it can be
// walked without following one; nothing when it leads outside the folder. A link in the file's own
// place is kept, not followed.
std::optional<std::filesystem::path> ResolvedRelativePath(const std::filesystem::path& folder,
                                                          const std::filesystem::path& relativePath);

} // namespace updater

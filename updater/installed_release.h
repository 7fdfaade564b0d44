#pragma once

#include "updater/release_manifest.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace updater {

// The release installed in the program folder is the maker's signed manifest that the last update
// wrote there (kManifestName and kManifestSignatureName, beside the programs). It serves as the
// record of the installed release number and as the origin check of the programs started.

// The installed manifest, when it carries the maker's signature; nothing when it is missing, damaged
// or not signed with that key.
std::optional<ReleaseManifest> VerifiedInstalledManifest(const std::filesystem::path& programFolder,
                                                         std::string_view publicKeyBase64);

// The installed release number, when the installed manifest carries the maker's signature; nothing
// when it is missing, damaged or not signed with that key.
std::optional<int> VerifiedInstalledRelease(const std::filesystem::path& programFolder,
                                            std::string_view publicKeyBase64);

// True when the manifest holds the file (relative to the program folder) and the file has exactly the
// size and SHA-256 that it gives.
bool FileMatchesManifest(const ReleaseManifest& manifest, const std::filesystem::path& programFolder,
                         const std::filesystem::path& relativePath);

// True when the installed manifest carries the maker's signature and the file (relative to the
// program folder) has exactly the size and SHA-256 that it gives.
bool InstalledFileIsReleased(const std::filesystem::path& programFolder,
                             const std::filesystem::path& relativePath, std::string_view publicKeyBase64);

} // namespace updater

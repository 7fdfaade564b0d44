#pragma once

#include <filesystem>
#include <string_view>

namespace updater {

// The release installed in the program folder is the maker's signed manifest that the last update
// wrote there (kManifestName and kManifestSignatureName, beside the programs). It serves as the
// record of the installed release number and as the origin check of the programs started.

// The installed release number; 0 when the folder holds no readable manifest.
int InstalledReleaseNumber(const std::filesystem::path& programFolder);

// True when the installed manifest carries the maker's signature and the file (relative to the
// program folder) has exactly the size and SHA-256 that it gives.
bool InstalledFileIsReleased(const std::filesystem::path& programFolder, const std::filesystem::path& relativePath,
                             std::string_view publicKeyBase64);

} // namespace updater

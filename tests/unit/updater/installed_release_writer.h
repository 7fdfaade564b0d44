#pragma once

#include "signing_key.h"

#include <filesystem>
#include <string>
#include <vector>

// Writes into folder the signed manifest that an installation of this release carries, for the files
// at these paths (relative to folder, "/" between folders) as they are there now.
void WriteInstalledRelease(const std::filesystem::path& folder, const SigningKey& key, int release,
                           const std::vector<std::string>& paths);

#pragma once

// What stands where a new release needs a folder, or a file.

#include "updater/listed_files.h"
#include "updater/release_manifest.h"
#include "updater/update_failure.h"

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace updater {

// Finds, before any download, what stands on the way to the listed files where the release needs a
// folder. A file of the installed release, with the bytes its manifest gives, goes with the update:
// it is added to going. Anything else there (the user's own file, a released file changed since, a
// device) fails the update, naming it, as does a folder where the release puts a file.
std::optional<UpdateFailure> FindFilesInTheWay(const std::vector<ListedFile>& listed,
                                               const ReleaseManifest& installed,
                                               const std::filesystem::path& programFolder,
                                               std::set<std::filesystem::path>& going);

} // namespace updater

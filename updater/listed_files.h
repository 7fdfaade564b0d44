#pragma once

// The update list read against the signed manifest of its release, a line at a time.

#include "updater/release_manifest.h"
#include "updater/update_failure.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// A line of the list that names a file of the release inside the program folder.
struct ListedFile {
    int lineNumber; // the build-number line being 0
    std::string fileName;
    std::filesystem::path relative;
};

struct ListReading {
    // Why the list cannot be installed; nothing when it names exactly the manifest's files.
    std::optional<UpdateFailure> failure;
    // Every line of the list, the build-number line included; counted only when there is no failure.
    int lineCount = 0;
    std::vector<ListedFile> files;
};

// Reads the lines after the first in order, and stops at the first that fails the update. Blank
// lines, paths that lead outside the folder and repeats are passed over; a path the manifest does
// not hold fails as a disagreement, as does a manifest file the list leaves out at the end. A released
// file that a symbolic link carries out of the folder, or into the place of another released file,
// fails as the link in the way.
ListReading ReadListAgainstManifest(std::string_view list, const ReleaseManifest& manifest,
                                    const std::filesystem::path& programFolder);

} // namespace updater

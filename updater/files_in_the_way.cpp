/*
 * Checks the program folder against the listed files before anything is fetched. For each file,
 * every step of its resolved parent path that exists and is not a folder must be a regular file of
 * the installed release, unchanged, and is then added to going.
 */
#include "updater/files_in_the_way.h"

#include "updater/folder_containment.h"
#include "updater/installed_release.h"

namespace fs = std::filesystem;

namespace updater {
namespace {

// True when the entry is a regular file (not a link) of the installed release, as it was installed.
bool InstalledAsReleased(const fs::path& programFolder, const fs::path& relative,
                         const ReleaseManifest& installed) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(programFolder / relative, error)) &&
           FileMatchesManifest(installed, programFolder, relative);
}

} // namespace

std::optional<UpdateFailure> FindFilesInTheWay(const std::vector<ListedFile>& listed,
                                               const ReleaseManifest& installed,
                                               const fs::path& programFolder, std::set<fs::path>& going) {
    for (const ListedFile& file : listed) {
        const std::optional<fs::path> place = ResolvedRelativePath(programFolder, file.relative);
        fs::path folder;
        // When the place leads outside the folder, the loop walks an empty path and the folder
        // test below is skipped.
        for (const fs::path& step : place ? place->parent_path() : fs::path()) {
            folder /= step;
            std::error_code error;
            const fs::file_status status = fs::symlink_status(programFolder / folder, error);
            // An entry already in going was checked for an earlier listed file in the same folder,
            // so it is not checked again.
            if (!fs::exists(status) || fs::is_directory(status) || going.contains(folder))
                continue;
            if (!InstalledAsReleased(programFolder, folder, installed))
                return FailureOf(UpdateFailureKind::FileInTheWay, folder.generic_string());
            going.insert(folder);
        }
        // An update empties no folder, not even one of the installed release.
        std::error_code error;
        if (place && fs::is_directory(fs::symlink_status(programFolder / *place, error)))
            return FailureOf(UpdateFailureKind::FolderInTheWay, place->generic_string());
    }
    return std::nullopt;
}

} // namespace updater

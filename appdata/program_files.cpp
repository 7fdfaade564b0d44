/*
 * Cleans up the temporaries left by saves that were cut short. For each working folder it passes
 * the names of the saved files that sit directly in that folder to
 * platform::RemoveLeftOverTemporaries. For each account folder under tweet it passes the two
 * schedule file names.
 */
#include "appdata/program_files.h"

#include "platform/atomic_file.h"

#include <string>
#include <vector>

namespace appdata {
namespace {

namespace fs = std::filesystem;

// Every file the program replaces through a save, by its path in the program folder; the schedule
// files by their names in an account's folder.
std::vector<std::string> SavedFilesIn(const fs::path& folder) {
    static const fs::path saved[] = {files::kConfigIni,
                                     files::kFree1,
                                     files::kFree2,
                                     files::kCategoryList,
                                     files::kPostedLog,
                                     files::kEtc / files::kBlogListName,
                                     files::kEtc / files::kTwitterListName,
                                     files::kFreeList,
                                     files::kShortenCategories,
                                     files::kPreviewPage};
    std::vector<std::string> names;
    for (const fs::path& file : saved) {
        // Only files whose parent is exactly this folder count: for "etc" this picks config.ini,
        // free1.dat, bloglist.dat and the others there, while data/category.lst goes to "data".
        if (file.parent_path() == folder)
            names.push_back(file.filename().string());
    }
    return names;
}

} // namespace

void RemoveLeftOverTemporaries() {
    for (const fs::path& folder : files::kWorkingFolders)
        platform::RemoveLeftOverTemporaries(folder, SavedFilesIn(folder));
    const std::vector<std::string> scheduleFiles = {files::kPendingScheduleName.string(),
                                                    files::kSentScheduleName.string()};
    std::error_code error;
    // Any iteration error ends the walk without a report, so a missing tweet folder simply removes
    // nothing there.
    for (fs::directory_iterator entry(files::kTweet, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        std::error_code typeError;
        // A failed type check counts as false, so that entry is skipped rather than ending the
        // walk.
        if (entry->is_directory(typeError))
            platform::RemoveLeftOverTemporaries(entry->path(), scheduleFiles);
    }
}

} // namespace appdata

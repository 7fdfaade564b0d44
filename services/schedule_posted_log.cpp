/*
 * Empties the posted log in memory and deletes its file.
 */
#include "services/schedule_posted_log.h"

namespace schedule {

bool ClearPostedLog(mainwindow::StringList& postedLog, const std::filesystem::path& file) {
    postedLog.clear();
    std::error_code error;
    // The list is cleared even when removal fails; a file that does not exist is no error.
    std::filesystem::remove(file, error);
    return !error;
}

} // namespace schedule

/*
 * Empties the posted list first, then saves its file empty and returns the save's result.
 */
#include "schedule/schedule_posted_log.h"

#include "platform/atomic_file.h"

namespace schedule {

bool ClearPostedLog(appdata::StringList& postedLog, const std::filesystem::path& file) {
    postedLog.clear();
    return platform::WriteFileAtomically(file, "");
}

} // namespace schedule

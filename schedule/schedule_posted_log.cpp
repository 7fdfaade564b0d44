#include "schedule/schedule_posted_log.h"

#include "platform/data_file.h"

namespace schedule {

bool ClearPostedLog(appdata::StringList& postedLog, const std::filesystem::path& file) {
    postedLog.clear();
    if (platform::IsKeptUnread(file))
        return false;
    std::error_code error;
    std::filesystem::remove(file, error);
    return !error;
}

} // namespace schedule

#pragma once

#include "schedule/schedule_row.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The schedule files of one Twitter account: "A.txt" (pending rows) and "B.txt" (sent rows) in the
// account's folder under ".\tweet". One row per line, its three fields TAB-separated, Shift-JIS, CR LF.
namespace schedule {

struct ScheduleLists {
    std::vector<ScheduleRow> pending;
    std::vector<ScheduleRow> sent;

    bool operator==(const ScheduleLists&) const = default;
};

// Rows of a file's bytes (any line end); a missing field reads as empty.
std::vector<ScheduleRow> ParseScheduleRows(std::string_view bytes);
std::vector<std::string> FormatScheduleRows(const std::vector<ScheduleRow>& rows);

// The account's folder: tweetRoot / the user name trimmed, made safe as one folder name.
std::filesystem::path ScheduleFolder(const std::filesystem::path& tweetRoot, std::string_view account);
std::filesystem::path PendingFile(const std::filesystem::path& tweetRoot, std::string_view account);
std::filesystem::path SentFile(const std::filesystem::path& tweetRoot, std::string_view account);

// Missing files read as empty lists; pending rows come sorted by due time, sent rows in file order.
// An account name that is empty after trimming has no files.
ScheduleLists LoadScheduleFiles(const std::filesystem::path& tweetRoot, std::string_view account);

struct SaveResult {
    bool ok = true;
    std::vector<std::filesystem::path> failedFiles; // every file that was not written
};

// Writes both files, each replaced atomically, the sent rows first; nothing for an empty account name.
// When the sent file cannot be written, the pending file keeps `movedToSent` (rows moved from the
// pending list to the sent list) besides the pending rows, so that a moved row is never in neither.
SaveResult SaveScheduleFiles(const std::filesystem::path& tweetRoot, std::string_view account,
                             const ScheduleLists& lists, const std::vector<ScheduleRow>& movedToSent = {});

} // namespace schedule

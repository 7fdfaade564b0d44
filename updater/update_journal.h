#pragma once

#include <filesystem>
#include <vector>

namespace updater {

// While the files of an update are put in place, a journal in the program folder names them, so that
// the next start after a crash can finish or undo the commit. As text:
//   update
//   begun            ("committed" once every file is in place)
//   old <path>       (a file that the update replaces; "new <path>" for one it adds)
// one line each, ended by LF, the paths relative to the program folder with "/" between folders.
inline constexpr char kUpdateJournalName[] = "update.journal";

struct UpdateJournal {
    struct Entry {
        std::filesystem::path path;
        bool existed = false;
    };

    bool committed = false;
    std::vector<Entry> entries;
};

enum class JournalState { Absent, Read, Damaged };

// Absent when the folder holds no journal; Damaged when it cannot be read or is not of the form above
// (a path leading outside the folder included).
JournalState ReadUpdateJournal(const std::filesystem::path& programFolder, UpdateJournal& journal);

// Writes the journal whole and syncs it and its folder to disk; false when it could not.
bool WriteUpdateJournal(const std::filesystem::path& programFolder, const UpdateJournal& journal);

// Removes the journal and syncs its folder; false when it is still there.
bool RemoveUpdateJournal(const std::filesystem::path& programFolder);

} // namespace updater

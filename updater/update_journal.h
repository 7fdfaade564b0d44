#pragma once

#include "updater/file_identity.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace updater {

// While the files of an update are put in place, a journal in the update's working folder names them
// and what each is known by, so that the next start after a crash can finish or undo the commit and
// move no file that is not the one recorded. As text, one line each, ended by LF:
//   update journal 2
//   begun                       ("committed" once every file is in place and on disk)
//   folder <path>               (a folder that the commit makes, parents first)
//   file <old> <new> <path>     (entry N, counted from 0 in order: <old> is the identity of the file
//                               it replaces, "-" for none, and <new> that of the new file, "-" for a
//                               file that goes, where the release makes a folder)
// the paths relative to the program folder with "/" between folders.
struct UpdateJournal {
    struct Entry {
        std::filesystem::path path;
        std::optional<FileIdentity> old;
        // Nothing for a file that goes.
        std::optional<FileIdentity> staged;
    };

    bool committed = false;
    std::vector<std::filesystem::path> madeFolders;
    std::vector<Entry> entries;
};

enum class JournalState { Absent, Read, Untrusted };

// Reads the journal from the open working folder. Absent when there is none; Untrusted when it is a
// link or not a regular file, is not this user's or others may change it, cannot be read or is not of
// the form above (a path that is not a plain relative path outside the working folder included).
JournalState ReadUpdateJournal(int workFolder, UpdateJournal& journal);

// Writes the journal whole and syncs it and the folder to disk; false when it could not.
bool WriteUpdateJournal(int workFolder, const UpdateJournal& journal);

// Removes the journal and syncs the folder; false when it is still there.
bool RemoveUpdateJournal(int workFolder);

} // namespace updater

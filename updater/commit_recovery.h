#pragma once

#include "updater/update_journal.h"

#include <filesystem>
#include <optional>

namespace updater {

// The two folders a commit works in, both open: the program folder and the update's working folder.
struct CommitFolders {
    int program = -1;
    int work = -1;
};

// Ends a commit that the journal shows begun: every old file back in its place, every new file and
// every folder the commit made gone, then the journal. Every file is checked first to be one the
// journal names, where the commit could have left it, every folder on the way to be no link: false,
// and nothing changed, when one is not. False also when a step could not be done; the journal stays.
bool UndoCommit(CommitFolders folders, const UpdateJournal& journal);

// Ends a commit that the journal shows committed: every new file is checked to be in its place, then
// the old files kept and the journal are removed. False, and nothing changed, when one is not.
bool FinishCommit(CommitFolders folders, const UpdateJournal& journal);

// Syncs the working folder, the program folder and every folder on the way to each file of the
// journal; answers the first that could not be, relative to the program folder (the working folder
// by its name), or nothing.
std::optional<std::filesystem::path> UnsyncedCommitFolder(CommitFolders folders,
                                                          const UpdateJournal& journal);

} // namespace updater

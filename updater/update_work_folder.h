#pragma once

// The update's working folder inside the program folder: the staged downloads, the old files while a
// commit runs, and the journal, under names that no release file can take.

#include "updater/folder_walk.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace updater {

inline constexpr char kWorkFolderName[] = ".update-work";
inline constexpr char kJournalName[] = "journal";
// Where the updater of an earlier version kept its journal, beside the files.
inline constexpr char kEarlierJournalName[] = "update.journal";

// The names, in the working folder, of the new file and of the kept old file of a commit's entry.
std::string StagedName(std::size_t entry);
std::string KeptName(std::size_t entry);

// Why the working folder cannot hold an update's files, in words for a message: "" when it is a
// folder (not a link to one) of this user that no one else may change. It is made 0700; a file system
// that cannot keep that mode (FAT) may show it open to reading.
std::string WorkFolderProblem(int folder);

// The working folder, made 0700 when missing; invalid, with the folder and the reason in problem,
// when it cannot be used.
OwnedFd OpenWorkFolder(int programFolder, const std::filesystem::path& programFolderPath,
                       std::string& problem);

// True when a path relative to the program folder ("/" between folders) is one of the update's own:
// the working folder and all in it, the earlier journal, the installed manifest and its signature,
// and the lock files of the two programs. Letter case does not count, as on FAT it does not.
bool IsUpdatesOwnPath(std::string_view relativePath);

// True when the path's first step is the working folder (letter case not counting).
bool IsInWorkFolder(std::string_view relativePath);

} // namespace updater

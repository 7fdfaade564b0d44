#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Folders and files that only this user may touch: the lock files, the key, the program's data.

// Creates the folder and its missing parents, each with mode 0700 from the start. True when the
// folder exists afterwards.
bool CreatePrivateFolders(const std::filesystem::path& folder);

// Why the folder cannot hold this user's private files, in words for a message: "" when it is a
// folder (not a link to one) of this user that no one else may read, enter or change.
std::string PrivateFolderProblem(const std::filesystem::path& folder);

// The same for an open file: "" when it is this user's and closed to everyone else.
std::string PrivateFileProblem(int fd);

} // namespace platform

#pragma once

#include <filesystem>

namespace platform {

// The folder the program's files live under (".\etc", ".\tweet" ...): the executable's folder,
// or QUORVEL_PROGRAM_DIR when set (tests run the program in a folder of their own).
std::filesystem::path ProgramFolder();

// Per-user folder for what must not sit in the program folder (key file, registry stand-in):
// QUORVEL_CONFIG_DIR, else $XDG_CONFIG_HOME/quorvel, else ~/.config/quorvel. Created on demand.
std::filesystem::path UserConfigFolder();

// Per-user folder for lock files and local sockets: QUORVEL_RUNTIME_DIR, else $XDG_RUNTIME_DIR,
// else a private folder under the temporary folder. Created on demand with mode 0700.
std::filesystem::path RuntimeFolder();

} // namespace platform

#pragma once

#include <filesystem>

namespace platform {

// The folder the program's files live under (".\etc", ".\tweet" ...): the executable's folder,
// or QUORVEL_PROGRAM_DIR when set (tests run the program in a folder of their own).
std::filesystem::path ProgramFolder();

// Per-user folder for what must not sit in the program folder (key file, registry stand-in):
// QUORVEL_CONFIG_DIR, else $XDG_CONFIG_HOME/quorvel (when absolute), else ~/.config/quorvel. Created on
// demand with mode 0700; whether an existing one is private is checked where a file in it is used.
std::filesystem::path UserConfigFolder();

// Per-user folder for lock files and local sockets: QUORVEL_RUNTIME_DIR, else $XDG_RUNTIME_DIR (when
// absolute), else a private folder under the temporary folder, whose name another user may have taken first.
// Created on demand with mode 0700; whether an existing one is private is checked where it is used.
std::filesystem::path RuntimeFolder();

} // namespace platform

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces the file with the given bytes so that a reader sees either the old or the new content,
// never a half-written file: the bytes go to a temporary file beside it, are flushed to disk and the
// temporary file is renamed over the target. On failure the old file stays as it was, the temporary
// file is removed and false is returned. An existing file keeps its permission bits; a new one is the
// user's alone (0600). A file that could not be read in this process (see data_file.h) is never
// replaced: false, and the file stays as it is. A link in the file's place is written through: its
// target is replaced so, in the target's folder, and the link stays; a way to the target that passes a
// link or a folder of another user, or a folder its group or everyone may write without the sticky
// bit, is not followed (false). Only a regular file is replaced: a pipe, a device or a
// socket in its place is refused (false).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The same for files only the user may read (key files): the result always has mode 0600, and a link
// in the file's place is replaced, never followed.
bool WritePrivateFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Adds the bytes at the end of the file, made for the user alone (0600) when it is new. Only a regular
// file is written: a link in its place is not followed, and a pipe or a device is refused at once,
// never waited on. Empty when all the bytes were written, else why not (UTF-8).
std::string AppendToPrivateFile(const std::filesystem::path& file, std::string_view bytes);

// Removes from the folder the temporary files that saves of the named files killed mid-way left there:
// the user's own regular files whose names are exactly those WriteFileAtomically gives them (".", one
// of savedFiles, ".tmp-" and ten characters of 0-9 and a-z). Links are never followed, the folder's
// sub-folders are not entered, and nothing else is touched: a file of the user's that has the shape
// of another file's temporary stays.
void RemoveLeftOverTemporaries(const std::filesystem::path& folder,
                               const std::vector<std::string>& savedFiles);

// Flushes the folder's entries (files created, renamed or removed in it) to disk; "" is the current
// folder. False when the folder cannot be opened or flushed.
bool SyncFolder(const std::filesystem::path& folder);

} // namespace platform

#pragma once
// A private file that appears whole or not at all, and never in place of one that is there.

#include <filesystem>
#include <string_view>

namespace platform {

// Makes the file with the bytes, mode 0600, unless a file of that name exists. The bytes go to a
// temporary file beside it, flushed to disk, which is then renamed into place without replacing: no
// hard link is made, as many file systems (FAT, exFAT, FUSE mounts) have none. Where that rename is
// not offered either, a lock on "<file>.lock" lets one maker at a time look and rename (the lock file
// goes once the file is there); only where there are no locks either is the file created exclusively
// and written in place. Answers 0 when made,
// EEXIST when a file of the name was there (it stays as it is), else the error number of the step
// that failed; no temporary file stays behind.
int CreatePrivateFileExclusively(const std::filesystem::path& file, std::string_view bytes);

} // namespace platform

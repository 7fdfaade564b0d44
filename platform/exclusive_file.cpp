#include "platform/exclusive_file.h"

#include "platform/atomic_file.h"
#include "platform/write_all.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr int kNameAttempts = 8;

// A name of its own beside the file, so that writers starting together never share one.
fs::path TemporaryBeside(const fs::path& file) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    fs::path temporary = file;
    temporary += ".new-";
    for (int i = 0; i < 16; ++i)
        temporary += kDigits[random() % 16];
    return temporary;
}

// Creates the file (never through a link, never over one that is there), writes the bytes and flushes
// them: 0, or the error number, and then no file is left.
int WriteNewPrivateFile(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    // The umask may have narrowed the mode.
    int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(file.c_str());
    return error;
}

// The rename that keeps an existing file is missing on some file systems (EINVAL) and kernels or
// sandboxes (ENOSYS, EPERM).
bool NoReplaceRenameUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EPERM;
}

// File systems without locks (ENOLCK) or that do not offer them (EOPNOTSUPP, EINVAL).
bool LockUnsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

int LockExclusively(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// EEXIST when the file is there, else what the rename answers.
int RenameWhereAbsent(const fs::path& temporary, const fs::path& file) {
    struct stat existing {};
    if (::lstat(file.c_str(), &existing) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
}

// The rename that keeps an existing file, made of a lock beside the file and a plain rename, so that
// the file still appears whole or not at all. The lock file goes once the file is there (no one who
// takes it later could rename over that file), and where no one can lock it.
int RenameWithoutReplacingUnderLock(const fs::path& temporary, const fs::path& file) {
    fs::path lockFile = file;
    lockFile += ".lock";
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0)
        return errno;
    int error = LockExclusively(lock);
    if (error == 0)
        error = RenameWhereAbsent(temporary, file);
    if (error == 0 || error == EEXIST || LockUnsupported(error))
        ::unlink(lockFile.c_str());
    ::close(lock);
    return error;
}

} // namespace

int CreatePrivateFileExclusively(const fs::path& file, std::string_view bytes) {
    fs::path temporary;
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temporary = TemporaryBeside(file);
        error = WriteNewPrivateFile(temporary, bytes);
    }
    if (error != 0)
        return error;
    error =
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (NoReplaceRenameUnsupported(error))
        error = RenameWithoutReplacingUnderLock(temporary, file);
    if (error != 0)
        ::unlink(temporary.c_str());
    // Without locks either, the file is created exclusively and written in place.
    if (LockUnsupported(error))
        error = WriteNewPrivateFile(file, bytes);
    // The file is in place; a folder that cannot be flushed (some file systems refuse) does not undo it.
    if (error == 0)
        SyncFolder(file.parent_path());
    return error;
}

} // namespace platform

#include "updater/place_swap.h"

#include "platform/write_all.h"
#include "updater/folder_walk.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {
namespace {

// The file system, or the kernel, has no exchange of two names.
bool ExchangeUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Copies every byte of one open file to another; false when a read or a write failed.
bool CopyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || platform::WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got))) != 0)
            return false;
    }
}

// A copy of the regular file, with its mode, on disk; false (and no copy) when it could not be made.
bool CopyFile(int folder, const std::string& name, int work, const std::string& kept) {
    const int from = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (from < 0 || ::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (from >= 0)
            ::close(from);
        return false;
    }
    const int to = ::openat(work, kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool copied =
        to >= 0 && CopyBytes(from, to) && ::fchmod(to, info.st_mode & 07777) == 0 && ::fsync(to) == 0;
    ::close(from);
    copied = (to < 0 || ::close(to) == 0) && copied;
    if (!copied && to >= 0)
        ::unlinkat(work, kept.c_str(), 0);
    return copied;
}

// A symbolic link made again, pointing where the old one points.
bool CopyLink(int folder, const std::string& name, int work, const std::string& kept) {
    char target[4096];
    const ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof target)
        return false;
    return ::symlinkat(std::string(target, static_cast<std::size_t>(length)).c_str(), work, kept.c_str()) ==
           0;
}

// The old file at name of folder is kept as kept in the working folder, and stays in its place: by a
// second link where one can be made, else by a copy (the same bytes, the same mode). The working
// folder is on disk with it before the new file may be renamed over the old.
bool KeepOld(int folder, const std::string& name, int work, const std::string& kept) {
    struct stat info {};
    const bool keptThere =
        ::linkat(folder, name.c_str(), work, kept.c_str(), 0) == 0 ||
        (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         (S_ISLNK(info.st_mode) ? CopyLink(folder, name, work, kept) : CopyFile(folder, name, work, kept)));
    return keptThere && SyncOpenFolder(work);
}

} // namespace

bool SwapIntoPlace(int folder, const std::string& name, int work, const std::string& staged,
                   const std::string& kept, const std::function<void()>& stepDone) {
    if (::renameat2(work, staged.c_str(), folder, name.c_str(), RENAME_EXCHANGE) == 0) {
        stepDone();
        // The staged name now holds the old file.
        if (::renameat(work, staged.c_str(), work, kept.c_str()) != 0)
            return false;
        stepDone();
        return true;
    }
    if (!ExchangeUnsupported(errno) || !KeepOld(folder, name, work, kept))
        return false;
    stepDone();
    if (::renameat(work, staged.c_str(), folder, name.c_str()) != 0)
        return false;
    stepDone();
    return true;
}

} // namespace updater

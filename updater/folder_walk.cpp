/*
 * Holds descriptors in OwnedFd and walks a relative path from an open folder, one openat step at a
 * time.
 */
#include "updater/folder_walk.h"

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

OwnedFd OpenStep(int folder, const fs::path& step) {
    return OwnedFd(::openat(folder, step.c_str(), kFolderFlags));
}

} // namespace

OwnedFd::~OwnedFd() {
    if (fd_ >= 0)
        ::close(fd_);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

OwnedFd OpenFolder(const fs::path& folder) {
    return OwnedFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

OwnedFd OpenFolderBelow(int root, const fs::path& relative) {
    // The root is duplicated so the caller keeps its own descriptor. For "" this duplicate is what
    // comes back.
    OwnedFd current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (const fs::path& step : relative) {
        if (!current.valid())
            break;
        // Moving the next step in closes the previous folder. O_NOFOLLOW makes a link step fail,
        // which ends the walk.
        current = OpenStep(current.get(), step);
    }
    return current;
}

bool SyncOpenFolder(int folder) {
    return ::fsync(folder) == 0;
}

} // namespace updater

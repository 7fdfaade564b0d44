#include "platform/exclusive_file.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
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

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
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
    error = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    if (NoReplaceRenameUnsupported(error))
        error = WriteNewPrivateFile(file, bytes);
    // The file is in place; a folder that cannot be flushed (some file systems refuse) does not undo it.
    if (error == 0)
        SyncFolder(file.parent_path());
    return error;
}

} // namespace platform

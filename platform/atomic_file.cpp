#include "platform/atomic_file.h"

#include "platform/data_file.h"
#include "platform/system_error_text.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

// A pipe, a device or a socket where a file is expected; opening a pipe without a reader for writing
// fails with ENXIO, which names the same.
constexpr char kNotRegularFileText[] = "通常のファイルではありません";

struct TemporaryFile {
    fs::path path;
    int fd = -1;
};

std::string RandomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 10; ++i)
        suffix += digits[generator() % (sizeof digits - 1)];
    return suffix;
}

// Beside the target, so that the rename stays on one file system.
TemporaryFile CreateTemporaryBeside(const fs::path& file, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = file;
        candidate.replace_filename("." + file.filename().string() + ".tmp-" + RandomSuffix());
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return {candidate, fd};
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool Replace(const fs::path& file, std::string_view bytes, mode_t createMode, bool forceMode) {
    if (IsKeptUnread(file))
        return false;
    struct stat existing {};
    bool exists = ::stat(file.c_str(), &existing) == 0;
    TemporaryFile temporary = CreateTemporaryBeside(file, createMode);
    if (temporary.fd < 0)
        return false;
    // A replaced file keeps its permissions; a new one has the mode it was created with.
    bool ok = true;
    if (forceMode)
        ok = ::fchmod(temporary.fd, createMode) == 0;
    else if (exists)
        ok = ::fchmod(temporary.fd, existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(temporary.fd, bytes) && ::fsync(temporary.fd) == 0;
    ok = ::close(temporary.fd) == 0 && ok;
    ok = ok && ::rename(temporary.path.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.path.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

} // namespace

std::string AppendToPrivateFile(const fs::path& file, std::string_view bytes) {
    // Non-blocking, so that a pipe in the file's place cannot hold the caller until a reader comes.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return errno == ENXIO ? kNotRegularFileText : SystemErrorText(errno);
    struct stat info {};
    std::string problem;
    errno = 0;
    if (::fstat(fd, &info) != 0)
        problem = SystemErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        problem = kNotRegularFileText;
    else if (!WriteAll(fd, bytes))
        problem = SystemErrorText(errno != 0 ? errno : EIO);
    if (::close(fd) != 0 && problem.empty())
        problem = SystemErrorText(errno);
    return problem;
}

bool SyncFolder(const fs::path& folder) {
    const fs::path named = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    return Replace(file, bytes, 0600, false);
}

bool WritePrivateFileAtomically(const fs::path& file, std::string_view bytes) {
    return Replace(file, bytes, 0600, true);
}

} // namespace platform

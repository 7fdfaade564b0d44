#include "platform/atomic_file.h"

#include "platform/data_file.h"
#include "platform/system_error_text.h"
#include "platform/write_all.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// A temporary file's name: "." + the file's name + kTemporaryMark + kSuffixSize of kSuffixDigits.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kSuffixDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kSuffixSize = 10;

std::string RandomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixSize; ++i)
        suffix += kSuffixDigits[generator() % kSuffixDigits.size()];
    return suffix;
}

// Whether the name is one a save of one of the files gives its temporary file.
bool IsTemporaryNameOf(std::string_view name, const std::vector<std::string>& savedFiles) {
    if (name.size() < 2 + kTemporaryMark.size() + kSuffixSize || name.front() != '.')
        return false;
    const std::string_view suffix = name.substr(name.size() - kSuffixSize);
    const std::size_t markAt = name.size() - kSuffixSize - kTemporaryMark.size();
    if (name.substr(markAt, kTemporaryMark.size()) != kTemporaryMark ||
        suffix.find_first_not_of(kSuffixDigits) != std::string_view::npos)
        return false;
    const std::string_view file = name.substr(1, markAt - 1);
    return std::find(savedFiles.begin(), savedFiles.end(), file) != savedFiles.end();
}

// Beside the target, so that the rename stays on one file system.
TemporaryFile CreateTemporaryBeside(const fs::path& file, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = file;
        candidate.replace_filename("." + file.filename().string() + std::string(kTemporaryMark) +
                                   RandomSuffix());
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return {candidate, fd};
        if (errno != EEXIST)
            break;
    }
    return {};
}

// Whether someone other than the user and root could change where a link or a folder on the way to a
// link's target leads: a link or a folder of theirs, or a folder its group or everyone may write
// without the sticky bit (which keeps each one's names to them). The file at the end leads nowhere:
// whoever owns it.
bool OthersCanTurn(const struct stat& info) {
    if (!S_ISLNK(info.st_mode) && !S_ISDIR(info.st_mode))
        return false;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return true;
    return S_ISDIR(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 &&
           (info.st_mode & S_ISVTX) == 0;
}

// The names of the path, in order, as a stack: the next one on top.
void PushNames(const fs::path& path, std::vector<fs::path>& names) {
    std::vector<fs::path> inOrder;
    for (const fs::path& name : path.relative_path())
        inOrder.push_back(name);
    names.insert(names.end(), inOrder.rbegin(), inOrder.rend());
}

// The file a save replaces when a link stands in its place: the link's target, followed to its end (a
// relative target from the link's own folder), so that the link stays a link and its old target does
// not keep the old text. Every link on the way, in the folders too, is followed as the system would.
// Nothing for a loop of links, and for a way that another user could turn at any moment to any file
// of ours of that name: a link or a folder of theirs, or a folder its group or everyone may write
// without the sticky bit.
std::optional<fs::path> TargetOf(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return file;
    constexpr int kMostLinks = 40;
    int links = 0;
    std::error_code error;
    const fs::path whole = fs::absolute(file, error);
    if (error)
        return std::nullopt;
    std::vector<fs::path> names;
    PushNames(whole, names);
    fs::path current = "/";
    while (!names.empty()) {
        const fs::path name = names.back();
        names.pop_back();
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            current = current.parent_path();
            continue;
        }
        const fs::path next = current / name;
        if (::lstat(next.c_str(), &info) != 0)
            return names.empty() && errno == ENOENT ? std::optional(next) : std::nullopt;
        if (OthersCanTurn(info))
            return std::nullopt;
        if (!S_ISLNK(info.st_mode)) {
            current = next;
            continue;
        }
        const fs::path target = fs::read_symlink(next, error);
        if (error || ++links > kMostLinks)
            return std::nullopt;
        if (target.is_absolute())
            current = "/";
        PushNames(target, names);
    }
    return current;
}

bool Replace(const fs::path& file, std::string_view bytes, mode_t createMode, bool forceMode) {
    struct stat existing {};
    const bool exists = ::lstat(file.c_str(), &existing) == 0;
    // A pipe, a device, a socket or a folder is no file of ours: it is never replaced.
    if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
        return false;
    TemporaryFile temporary = CreateTemporaryBeside(file, createMode);
    if (temporary.fd < 0)
        return false;
    // A replaced file keeps its permissions; a new one has the mode it was created with.
    bool ok = true;
    if (forceMode)
        ok = ::fchmod(temporary.fd, createMode) == 0;
    else if (exists)
        ok = ::fchmod(temporary.fd, existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(temporary.fd, bytes) == 0 && ::fsync(temporary.fd) == 0;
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
    if (::fstat(fd, &info) != 0)
        problem = SystemErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        problem = kNotRegularFileText;
    else if (const int error = WriteAll(fd, bytes); error != 0)
        problem = SystemErrorText(error);
    if (::close(fd) != 0 && problem.empty())
        problem = SystemErrorText(errno);
    return problem;
}

void RemoveLeftOverTemporaries(const fs::path& folder, const std::vector<std::string>& savedFiles) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* entries = ::fdopendir(folderFd);
    if (entries == nullptr) {
        ::close(folderFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        if (IsTemporaryNameOf(entry->d_name, savedFiles))
            names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names) {
        struct stat info {};
        const bool ours = ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
        if (ours)
            ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::closedir(entries);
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
    if (IsKeptUnread(file))
        return false;
    const std::optional<fs::path> target = TargetOf(file);
    return target && Replace(*target, bytes, 0600, false);
}

bool WritePrivateFileAtomically(const fs::path& file, std::string_view bytes) {
    return !IsKeptUnread(file) && Replace(file, bytes, 0600, true);
}

} // namespace platform

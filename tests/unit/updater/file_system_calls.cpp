/*
 * Replaces link, linkat, renameat2, mkdirat and fsync in the test program with versions that go
 * straight to the kernel through syscall unless a switch object is alive. Each switch object sets
 * a global flag or counter in its constructor and clears it in its destructor, so the change lasts
 * exactly as long as the object. FolderSyncRefused pairs a canonical folder path with a countdown
 * under a mutex. SyncRecorder gathers an entry with the path, a folder flag and the first bytes
 * for each successful fsync into a shared list that entries() copies out.
 */
#include "file_system_calls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> linksRefused{false};
std::atomic<bool> exchangeRefused{false};
std::atomic<bool> foldersOpenToAll{false};
std::atomic<int> syncRefusals{0};
std::mutex refusedSyncMutex;
std::filesystem::path refusedSyncFolder;
std::atomic<bool> recording{false};
std::mutex recordedMutex;
std::vector<SyncedEntry> recorded;
// At most this many leading bytes of a flushed file are kept in its entry.
constexpr std::size_t kHeadBytes = 4096;

// Read through a descriptor of its own, since the one flushed may be open for writing only.
std::string Head(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string head(kHeadBytes, '\0');
    const ssize_t read = ::pread(fd, head.data(), head.size(), 0);
    ::close(fd);
    // A failed read (-1) or an empty file gives an empty head instead of a resize to a negative
    // length.
    head.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return head;
}

std::filesystem::path OpenPath(int fd) {
    std::error_code error;
    // The error_code overload returns an empty path on failure, so no refused folder matches and
    // no exception escapes.
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
}

// True when this fsync is to fail, and counts it.
bool SyncRefused(int fd) {
    // Checked before the lock so that ordinary fsyncs skip the mutex while no refusal is pending.
    if (syncRefusals <= 0)
        return false;
    std::lock_guard lock(refusedSyncMutex);
    // The stored folder is canonical, so the resolved /proc path must name it exactly; with times
    // 2, the first two fsyncs of that folder fail and the third goes through.
    if (OpenPath(fd) != refusedSyncFolder)
        return false;
    --syncRefusals;
    return true;
}

void Record(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    const std::filesystem::path path = OpenPath(fd);
    const bool folder = S_ISDIR(info.st_mode);
    std::string head = folder ? std::string() : Head(name);
    std::lock_guard lock(recordedMutex);
    recorded.push_back({path, folder, std::move(head)});
}

} // namespace

// These definitions take the place of the C library's for the whole test program.
extern "C" int link(const char* from, const char* to) {
    if (linksRefused) {
        errno = EPERM;
        return -1;
    }
    // The kernel is called directly so that this replacement never calls itself.
    return static_cast<int>(::syscall(SYS_link, from, to));
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (linksRefused) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (exchangeRefused && (flags & RENAME_EXCHANGE) != 0) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int mkdirat(int folder, const char* name, mode_t mode) {
    const int result = static_cast<int>(::syscall(SYS_mkdirat, folder, name, mode));
    // The mode is changed after the real mkdirat, so the umask cannot narrow it.
    if (result == 0 && foldersOpenToAll)
        ::fchmodat(folder, name, 0777, 0);
    return result;
}

extern "C" int fsync(int fd) {
    if (SyncRefused(fd)) {
        errno = EIO;
        return -1;
    }
    const int result = static_cast<int>(::syscall(SYS_fsync, fd));
    // Only flushes that really succeeded are noted; a refused or failed one never appears.
    if (result == 0 && recording)
        Record(fd);
    return result;
}

HardLinksRefused::HardLinksRefused() {
    linksRefused = true;
}

HardLinksRefused::~HardLinksRefused() {
    linksRefused = false;
}

NameExchangeRefused::NameExchangeRefused() {
    exchangeRefused = true;
}

NameExchangeRefused::~NameExchangeRefused() {
    exchangeRefused = false;
}

FoldersMadeOpenToAll::FoldersMadeOpenToAll() {
    foldersOpenToAll = true;
}

FoldersMadeOpenToAll::~FoldersMadeOpenToAll() {
    foldersOpenToAll = false;
}

FolderSyncRefused::FolderSyncRefused(const std::filesystem::path& folder, int times) {
    std::lock_guard lock(refusedSyncMutex);
    refusedSyncFolder = std::filesystem::canonical(folder);
    syncRefusals = times;
}

FolderSyncRefused::~FolderSyncRefused() {
    // Setting the count to zero is enough to end refusals, since the folder is compared only while
    // the count is above zero.
    syncRefusals = 0;
}

SyncRecorder::SyncRecorder() {
    std::lock_guard lock(recordedMutex);
    recorded.clear();
    recording = true;
}

SyncRecorder::~SyncRecorder() {
    recording = false;
}

std::vector<SyncedEntry> SyncRecorder::entries() const {
    std::lock_guard lock(recordedMutex);
    return recorded;
}

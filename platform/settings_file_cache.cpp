/*
 * Keeps one process-wide map, under a mutex, from each file's absolute path to the bytes last read
 * or written, together with the file's stamp at that time. Read serves the kept bytes when the
 * current stamp matches. Otherwise it drops the entry, calls the reader, and keeps the result only
 * if the stamp stayed the same around the read and was older than the read by more than the
 * time-stamp grain. Remember records bytes just written along with the stamp the file has then.
 */
#include "platform/settings_file_cache.h"

#include "platform/data_file.h"

#include <sys/stat.h>

#include <chrono>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace platform {
namespace {

// File times come from a coarse clock: a change this close to a read may share the read's time stamp.
constexpr std::chrono::milliseconds kTimeStampGrain(50);

// Device and inode tell a replaced file apart even when its size and times match, and the change
// time also catches edits that put the modification time back.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::optional<FileStamp> StampOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
                     Nanoseconds(status.st_ctim)};
}

// With the 50 ms grain, a file modified at t and read at t + 40 ms is not settled, while one read
// at t + 60 ms is.
bool SettledBefore(const FileStamp& stamp, std::chrono::system_clock::time_point readAt) {
    const auto readNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(readAt.time_since_epoch()).count();
    const std::int64_t grainNs = std::chrono::nanoseconds(kTimeStampGrain).count();
    return stamp.modifiedNs + grainNs < readNs && stamp.changedNs + grainNs < readNs;
}

struct Kept {
    FileStamp stamp;
    std::string bytes;
};

std::mutex guard;
std::map<std::string, Kept> kept;

std::string KeyOf(const fs::path& file) {
    return AbsoluteName(file).string();
}

} // namespace

std::optional<std::string> SettingsFileCache::Read(const fs::path& file, const Reader& read) {
    const std::string key = KeyOf(file);
    const auto readAt = std::chrono::system_clock::now();
    const std::optional<FileStamp> before = StampOf(file);
    std::lock_guard lock(guard);
    const auto found = kept.find(key);
    // A missing file has no stamp, so it is never served from the map.
    if (before && found != kept.end() && found->second.stamp == *before)
        return found->second.bytes;
    kept.erase(key);
    std::optional<std::string> bytes = read(file);
    // Kept only when the file stood still around the read and had not just changed.
    if (bytes && before && StampOf(file) == before && SettledBefore(*before, readAt))
        kept[key] = {*before, *bytes};
    return bytes;
}

void SettingsFileCache::Remember(const fs::path& file, const std::string& bytes) {
    const std::string key = KeyOf(file);
    const std::optional<FileStamp> stamp = StampOf(file);
    std::lock_guard lock(guard);
    if (stamp)
        kept[key] = {*stamp, bytes};
    else
        kept.erase(key);
}

} // namespace platform

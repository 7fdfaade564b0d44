#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Stand-ins, in the updater's test programs, for system calls that the C library would make: hard
// links and the exchange of two names can be refused as a file system without them (FAT, some
// network shares) refuses them, and every fsync can be noted, in order, with the file or folder it
// flushed.

// While the object lives, link() and linkat() fail with EPERM.
class HardLinksRefused {
  public:
    HardLinksRefused();
    ~HardLinksRefused();
    HardLinksRefused(const HardLinksRefused&) = delete;
    HardLinksRefused& operator=(const HardLinksRefused&) = delete;
};

// While the object lives, renameat2() with RENAME_EXCHANGE fails with EINVAL.
class NameExchangeRefused {
  public:
    NameExchangeRefused();
    ~NameExchangeRefused();
    NameExchangeRefused(const NameExchangeRefused&) = delete;
    NameExchangeRefused& operator=(const NameExchangeRefused&) = delete;
};

// While the object lives, each folder mkdirat() makes is then shown open to all (0777), as a FAT
// file system mounted without a umask shows its folders.
class FoldersMadeOpenToAll {
  public:
    FoldersMadeOpenToAll();
    ~FoldersMadeOpenToAll();
    FoldersMadeOpenToAll(const FoldersMadeOpenToAll&) = delete;
    FoldersMadeOpenToAll& operator=(const FoldersMadeOpenToAll&) = delete;
};

// While the object lives, fsync() of the given folder fails with EIO, the given number of times.
class FolderSyncRefused {
  public:
    explicit FolderSyncRefused(const std::filesystem::path& folder, int times);
    ~FolderSyncRefused();
    FolderSyncRefused(const FolderSyncRefused&) = delete;
    FolderSyncRefused& operator=(const FolderSyncRefused&) = delete;
};

// One flush to disk: what was flushed, whether it was a folder, and a file's first bytes then.
struct SyncedEntry {
    std::filesystem::path path;
    bool folder = false;
    std::string head;
};

// While the object lives, each fsync is noted, after the real one succeeded.
class SyncRecorder {
  public:
    SyncRecorder();
    ~SyncRecorder();
    SyncRecorder(const SyncRecorder&) = delete;
    SyncRecorder& operator=(const SyncRecorder&) = delete;

    std::vector<SyncedEntry> entries() const;
};

// The file systems an update must work on: one that exchanges two names, one that only makes hard
// links, and one with neither (FAT).
struct FileSystemKind {
    const char* what;
    bool exchangeRefused;
    bool linksRefused;
};
inline constexpr FileSystemKind kFileSystemKinds[] = {
    {"names exchanged", false, false},
    {"no exchange of names", true, false},
    {"neither an exchange nor hard links", true, true},
};

// While it lives, the system calls act as on a file system of that kind.
class FileSystemLacks {
  public:
    explicit FileSystemLacks(const FileSystemKind& kind) {
        if (kind.exchangeRefused)
            exchange_.emplace();
        if (kind.linksRefused)
            links_.emplace();
    }

  private:
    std::optional<NameExchangeRefused> exchange_;
    std::optional<HardLinksRefused> links_;
};

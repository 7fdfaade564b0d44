#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Stand-ins, in the updater's test programs, for two system calls that the C library would make:
// hard links can be refused as a file system without them (FAT, some network shares) refuses them,
// and every fsync can be noted, in order, with the file or folder it flushed.

// While the object lives, link() and linkat() fail with EPERM.
class HardLinksRefused {
  public:
    HardLinksRefused();
    ~HardLinksRefused();
    HardLinksRefused(const HardLinksRefused&) = delete;
    HardLinksRefused& operator=(const HardLinksRefused&) = delete;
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

#pragma once

// Opening folders below an open folder one step at a time, never through a symbolic link, so that a
// path of the program folder cannot be made to lead anywhere else.

#include <filesystem>

namespace updater {

// An open descriptor, closed when the object goes; -1 when there is none.
class OwnedFd {
  public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd();
    OwnedFd(OwnedFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OwnedFd& operator=(OwnedFd&& other) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// The folder itself (reached as the system reaches it, links included).
OwnedFd OpenFolder(const std::filesystem::path& folder);

// The folder at a relative path below an open folder ("" is that folder again). Invalid when a step
// is missing, is not a folder or is a symbolic link.
OwnedFd OpenFolderBelow(int root, const std::filesystem::path& relative);

// Flushes the entries of an open folder to disk.
bool SyncOpenFolder(int folder);

} // namespace updater

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reading the program's data files. A missing file is an empty one; a file that exists but cannot be
// read is noted for the rest of the process, and WriteFileAtomically refuses to replace a noted file,
// so a save can never empty a file whose content the program did not see.
namespace platform {

enum class ReadState { Missing, Read, Unreadable };

// Far above any real list or text (64 MB): a data file over it is unreadable, found so before it is
// read, so that a file a crash or a copy filled with NUL bytes cannot take the memory.
inline constexpr std::uintmax_t kDataFileSizeLimit = std::uintmax_t{64} << 20;

struct DataFileContent {
    ReadState state = ReadState::Missing;
    std::string bytes;
};

// The whole file. Unreadable covers a refused open, a read error, anything that is not a regular file
// (a folder in its place), a file over kDataFileSizeLimit and bytes that are not code page 932 text
// (a file saved in another encoding, UTF-8 included).
DataFileContent ReadDataFile(const std::filesystem::path& file);

// The absolute, normalised name by which the program tells its files apart.
std::filesystem::path AbsoluteName(const std::filesystem::path& file);

// The whole of a file that is none of the program's data files (nothing is noted); nothing when it is
// missing or cannot be read in the same sense.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

struct UnreadableFile {
    std::filesystem::path file; // absolute
    std::string reason;         // UTF-8
};

// True when the file could not be read earlier in this process and must be kept as it is.
bool IsKeptUnread(const std::filesystem::path& file);
// Why such a file could not be read (UTF-8); nothing for any other file.
std::optional<std::string> KeptUnreadReason(const std::filesystem::path& file);

// For a reader that holds nothing of the file but what it has just read whole (a list loaded afresh):
// a file kept unwritten that has now been read, or is gone, may be written again.
void ForgetKeptUnread(const std::filesystem::path& file);

// The files noted since the last call, each returned once, in the order they were met.
std::vector<UnreadableFile> TakeUnreportedUnreadable();

// Makes every read of one file fail with an error number while the object lives, as a disk or a
// permission would; tests run as root, which reads any file whatever its mode.
class ScopedReadFault {
  public:
    ScopedReadFault(const std::filesystem::path& file, int error);
    ~ScopedReadFault();
    ScopedReadFault(const ScopedReadFault&) = delete;
    ScopedReadFault& operator=(const ScopedReadFault&) = delete;

  private:
    std::filesystem::path file_;
};

} // namespace platform

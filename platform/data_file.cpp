#include "platform/data_file.h"

#include "platform/codepage932.h"
#include "platform/system_error_text.h"
#include "platform/utf8_text.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<fs::path, std::string> kept; // with the reason
    std::vector<UnreadableFile> unreported;
    std::map<fs::path, int> faults;
};

Registry& Files() {
    static Registry registry;
    return registry;
}

// Our own code for something that is neither a file nor a folder (a pipe, a device).
constexpr int kNotRegularFile = -1;

// Our own code for bytes that are not code page 932 text (a file saved in another encoding).
constexpr int kNotCodePage932 = -2;

// Our own code for code page 932 bytes that are an editor's UTF-8 text.
constexpr int kUtf8Text = -3;

// Our own code for a file over kDataFileSizeLimit.
constexpr int kTooLarge = -4;

constexpr std::uintmax_t kNoLimit = std::numeric_limits<std::uintmax_t>::max();

std::string ReasonOf(int error) {
    switch (error) {
    case kNotRegularFile:
        return "通常のファイルではありません";
    case kNotCodePage932:
        return "Shift-JIS として読めないバイトがあります。別の文字コードで保存されたようです";
    case kUtf8Text:
        return "Shift-JIS ではなく UTF-8 で保存されたようです";
    case kTooLarge:
        return std::to_string(kDataFileSizeLimit >> 20) + " MB を超えています";
    default:
        return SystemErrorText(error);
    }
}

void Note(const fs::path& file, int error) {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    const fs::path key = AbsoluteName(file);
    if (registry.kept.contains(key))
        return;
    registry.kept.emplace(key, ReasonOf(error));
    registry.unreported.push_back({key, ReasonOf(error)});
}

int InjectedFault(const fs::path& file) {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    auto it = registry.faults.find(AbsoluteName(file));
    return it == registry.faults.end() ? 0 : it->second;
}

// The bytes, or the error number that stopped the read.
struct RawRead {
    int error = 0;
    std::string bytes;
};

// A file may grow after its size was checked: the read stops once it holds more than the limit.
RawRead ReadAllBytes(int fd, std::uintmax_t limit) {
    RawRead result;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {errno, {}};
        if (got == 0)
            return result;
        result.bytes.append(buffer, static_cast<size_t>(got));
        if (result.bytes.size() > limit)
            return {kTooLarge, {}};
    }
}

RawRead ReadRegularFile(const fs::path& file, std::uintmax_t limit) {
    if (const int fault = InjectedFault(file))
        return {fault, {}};
    // Non-blocking, so that a pipe in the file's place cannot hang the start.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {errno, {}};
    struct stat info {};
    RawRead result;
    if (::fstat(fd, &info) != 0)
        result.error = errno;
    else if (S_ISDIR(info.st_mode))
        result.error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        result.error = kNotRegularFile;
    else if (static_cast<std::uintmax_t>(info.st_size) > limit)
        result.error = kTooLarge;
    else
        result = ReadAllBytes(fd, limit);
    ::close(fd);
    return result;
}

// 0 for code page 932 text, else the code of the encoding the bytes seem to be in.
int EncodingError(std::string_view bytes) {
    if (!IsCodePage932Text(bytes))
        return kNotCodePage932;
    return LooksLikeUtf8Text(bytes) ? kUtf8Text : 0;
}

} // namespace

fs::path AbsoluteName(const fs::path& file) {
    std::error_code error;
    fs::path absolute = fs::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
}

DataFileContent ReadDataFile(const fs::path& file) {
    RawRead read = ReadRegularFile(file, kDataFileSizeLimit);
    if (read.error == ENOENT || read.error == ENOTDIR)
        return {};
    if (read.error == 0)
        read.error = EncodingError(read.bytes);
    if (read.error != 0) {
        Note(file, read.error);
        return {ReadState::Unreadable, {}};
    }
    return {ReadState::Read, std::move(read.bytes)};
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    RawRead read = ReadRegularFile(file, kNoLimit);
    if (read.error != 0)
        return std::nullopt;
    return std::move(read.bytes);
}

bool IsKeptUnread(const fs::path& file) {
    return KeptUnreadReason(file).has_value();
}

std::optional<std::string> KeptUnreadReason(const fs::path& file) {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    const auto kept = registry.kept.find(AbsoluteName(file));
    return kept == registry.kept.end() ? std::nullopt : std::optional(kept->second);
}

void ForgetKeptUnread(const fs::path& file) {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    registry.kept.erase(AbsoluteName(file));
}

std::vector<UnreadableFile> TakeUnreportedUnreadable() {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    return std::exchange(registry.unreported, {});
}

ScopedReadFault::ScopedReadFault(const fs::path& file, int error) : file_(AbsoluteName(file)) {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    registry.faults[file_] = error;
}

ScopedReadFault::~ScopedReadFault() {
    Registry& registry = Files();
    std::lock_guard lock(registry.mutex);
    registry.faults.erase(file_);
}

} // namespace platform

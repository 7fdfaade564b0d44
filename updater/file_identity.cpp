/*
 * Records what a folder entry is without following links: a regular file by its bytes and a link
 * by its target text, each as kind, size and SHA-256. It also writes that identity as one line of
 * text and reads it back.
 */
#include "updater/file_identity.h"

#include "platform/digest_hex.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {
namespace {

constexpr char kNoFile[] = "-";
constexpr std::size_t kSha256HexLength = 64;

std::optional<std::string> ReadLink(int folder, const std::string& name, std::uint64_t size) {
    // The buffer is one byte longer than lstat's size, so a target that has grown since is caught:
    // readlinkat fills more than size and the lengths no longer match. Example: size 5, target now
    // 7 bytes, length 6, refused.
    std::string target(size + 1, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::uint64_t>(length) != size)
        return std::nullopt;
    target.resize(size);
    return target;
}

std::optional<std::string> ReadFile(int folder, const std::string& name) {
    // O_NOFOLLOW refuses a link swapped in after fstatat, and O_NONBLOCK keeps a FIFO from
    // blocking the open. The regular-file test runs on the open descriptor itself.
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // got is 0 only when the loop reached end of file. A read error leaves it negative, and the
    // bytes read so far are dropped.
    return got == 0 ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

bool IsLowerHex(std::string_view text) {
    return text.size() == kSha256HexLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

FolderEntry IdentifyEntry(int folder, const std::string& name) {
    struct stat info {};
    // A folder of -1 reads as Absent without looking at errno. Any failure other than ENOENT makes
    // the entry Unusable.
    if (folder < 0 || ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {folder >= 0 && errno != ENOENT ? FolderEntry::State::Unusable : FolderEntry::State::Absent,
                {}};
    const bool link = S_ISLNK(info.st_mode);
    if (!link && !S_ISREG(info.st_mode))
        return {FolderEntry::State::Unusable, {}};
    std::optional<std::string> bytes =
        link ? ReadLink(folder, name, static_cast<std::uint64_t>(info.st_size)) : ReadFile(folder, name);
    if (!bytes)
        return {FolderEntry::State::Unusable, {}};
    return {FolderEntry::State::Present, {link ? 'l' : 'f', bytes->size(), platform::Sha256Hex(*bytes)}};
}

std::string IdentityText(const std::optional<FileIdentity>& identity) {
    if (!identity)
        return kNoFile;
    return std::string(1, identity->kind) + ":" + std::to_string(identity->size) + ":" + identity->sha256;
}

bool ParseIdentity(std::string_view text, std::optional<FileIdentity>& identity) {
    if (text == kNoFile) {
        identity.reset();
        return true;
    }
    // The size field starts after "f:" or "l:", so the search begins at index 2, and sizeEnd == 2
    // below refuses an empty size. Example: "f:12:" followed by 64 lowercase hex digits gives kind
    // 'f' and size 12.
    const std::size_t sizeEnd = text.find(':', 2);
    if (text.size() < 2 || (text[0] != 'f' && text[0] != 'l') || text[1] != ':' ||
        sizeEnd == std::string_view::npos)
        return false;
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + sizeEnd, size);
    const std::string_view hash = text.substr(sizeEnd + 1);
    // from_chars must consume every digit up to the colon and fit in 64 bits. A hash with
    // uppercase hex is refused.
    if (error != std::errc() || end != text.data() + sizeEnd || sizeEnd == 2 || !IsLowerHex(hash))
        return false;
    identity = FileIdentity{text[0], size, std::string(hash)};
    return true;
}

} // namespace updater

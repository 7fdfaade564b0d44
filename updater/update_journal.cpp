/*
 * Reads, writes and removes the commit journal in the open working folder. Reading accepts only a
 * regular file of the effective user with no group or other write bits. It then needs the header,
 * a begun or committed line, and well-formed folder and file lines; one bad line makes the whole
 * journal Untrusted. Writing goes to a temporary name, which is synced, renamed over the journal
 * and followed by a folder sync. A crash therefore leaves one whole journal or the other.
 */
#include "updater/update_journal.h"

#include "platform/write_all.h"
#include "updater/folder_walk.h"
#include "updater/update_list.h"
#include "updater/update_work_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr char kHeader[] = "update journal 2";
constexpr char kBegun[] = "begun";
constexpr char kCommitted[] = "committed";
constexpr char kFolder[] = "folder ";
constexpr char kFile[] = "file ";
constexpr char kWritten[] = ".journal.new";
constexpr mode_t kOthersWrite = 0022;

// A path as the journal writes it: relative, plain, inside the program folder and not the update's
// own working folder.
std::optional<fs::path> JournalPath(std::string_view text) {
    // The text must already be in the form SafeRelativePath gives back. "a/./b", "a//b" and "a\b"
    // all become "a/b", differ from their text and are refused, so only what JournalText writes is
    // read.
    std::optional<fs::path> path = SafeRelativePath(text);
    if (!path || path->generic_string() != text || IsInWorkFolder(text))
        return std::nullopt;
    return path;
}

// Splits at the first two spaces only, so the path may hold spaces. "X Y dir/a b" gives old X, new
// Y and path "dir/a b". A missing second space fails.
bool ReadFileEntry(std::string_view line, UpdateJournal::Entry& entry) {
    const std::size_t oldEnd = line.find(' ');
    const std::size_t newEnd = oldEnd == std::string_view::npos ? oldEnd : line.find(' ', oldEnd + 1);
    if (newEnd == std::string_view::npos)
        return false;
    std::optional<FileIdentity> staged;
    std::optional<fs::path> path = JournalPath(line.substr(newEnd + 1));
    // A file that neither was nor comes is nothing to record.
    if (!path || !ParseIdentity(line.substr(0, oldEnd), entry.old) ||
        !ParseIdentity(line.substr(oldEnd + 1, newEnd - oldEnd - 1), staged) || (!staged && !entry.old))
        return false;
    entry.path = std::move(*path);
    entry.staged = std::move(staged);
    return true;
}

bool ReadLine(std::string_view line, UpdateJournal& journal) {
    if (line.starts_with(kFolder)) {
        // sizeof counts the terminating NUL, hence the - 1, which skips exactly the prefix.
        std::optional<fs::path> folder = JournalPath(line.substr(sizeof kFolder - 1));
        if (folder)
            journal.madeFolders.push_back(std::move(*folder));
        return folder.has_value();
    }
    return line.starts_with(kFile) &&
           ReadFileEntry(line.substr(sizeof kFile - 1), journal.entries.emplace_back());
}

// The journal's bytes, when it is a regular file of this user that no one else may change.
std::optional<std::string> ReadTrustedFile(int folder, JournalState& state) {
    // O_NOFOLLOW makes a link fail to open. O_NONBLOCK keeps the open of a FIFO from blocking
    // before fstat can refuse it.
    const int fd = ::openat(folder, kJournalName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Only a missing file is Absent; every other open error is Untrusted.
    state = fd < 0 && errno == ENOENT ? JournalState::Absent : JournalState::Untrusted;
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::string text;
    bool trusted = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                   (info.st_mode & kOthersWrite) == 0;
    char buffer[4096];
    // Reads to end of file and retries on EINTR. Any other read error, or failing the checks
    // above, stops the loop and discards the text.
    for (ssize_t got = 0; trusted && (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno != EINTR)
            trusted = false;
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return trusted ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

std::string JournalText(const UpdateJournal& journal) {
    std::string text = std::string(kHeader) + "\n" + (journal.committed ? kCommitted : kBegun) + "\n";
    for (const fs::path& folder : journal.madeFolders)
        text += kFolder + folder.generic_string() + "\n";
    for (const UpdateJournal::Entry& entry : journal.entries)
        text += kFile + IdentityText(entry.old) + " " + IdentityText(entry.staged) + " " +
                entry.path.generic_string() + "\n";
    return text;
}

} // namespace

JournalState ReadUpdateJournal(int workFolder, UpdateJournal& journal) {
    JournalState state = JournalState::Absent;
    std::optional<std::string> text = ReadTrustedFile(workFolder, state);
    if (!text)
        return state;
    // Every written line ends in LF, so a text cut off mid-line is refused rather than read as a
    // shorter journal.
    if (!text->ends_with('\n'))
        return JournalState::Untrusted;
    std::istringstream lines(*text);
    std::string header;
    std::string progress;
    std::getline(lines, header);
    std::getline(lines, progress);
    if (header != kHeader || (progress != kBegun && progress != kCommitted))
        return JournalState::Untrusted;
    journal = {progress == kCommitted, {}, {}};
    for (std::string line; std::getline(lines, line);) {
        if (!ReadLine(line, journal))
            return JournalState::Untrusted;
    }
    return JournalState::Read;
}

bool WriteUpdateJournal(int workFolder, const UpdateJournal& journal) {
    const int fd =
        ::openat(workFolder, kWritten, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written =
        ::fchmod(fd, 0600) == 0 && platform::WriteAll(fd, JournalText(journal)) == 0 && ::fsync(fd) == 0;
    // close runs whatever happened before, and its failure counts too. The rename follows only a
    // file that was fully written and synced.
    written = ::close(fd) == 0 && written;
    written = written && ::renameat(workFolder, kWritten, workFolder, kJournalName) == 0;
    if (!written)
        ::unlinkat(workFolder, kWritten, 0);
    // The folder sync puts the rename on disk.
    return written && SyncOpenFolder(workFolder);
}

bool RemoveUpdateJournal(int workFolder) {
    // A journal being written when the commit was cut short goes with it.
    ::unlinkat(workFolder, kWritten, 0);
    // A journal that is already gone counts as removed, and the folder is still synced.
    if (::unlinkat(workFolder, kJournalName, 0) != 0 && errno != ENOENT)
        return false;
    return SyncOpenFolder(workFolder);
}

} // namespace updater

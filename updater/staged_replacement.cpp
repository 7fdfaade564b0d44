#include "updater/staged_replacement.h"

#include "platform/system_error_text.h"
#include "updater/commit_recovery.h"
#include "updater/folder_containment.h"
#include "updater/place_swap.h"
#include "updater/update_work_folder.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr mode_t kReleaseFolderMode = 0755;

bool JournalPresent(int work) {
    struct stat info {};
    return ::fstatat(work, kJournalName, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Everything but folders: what an update cut short before its commit left (its staged downloads).
void ClearFiles(int folder) {
    DIR* listing = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing))
        ::unlinkat(folder, entry->d_name, 0);
    ::closedir(listing);
}

// Adds to the journal the folders on the way to the file that are missing, or where a file goes, and
// not yet planned. Below a folder the commit makes, every folder is made too.
bool PlanFolders(int program, const fs::path& file, const std::set<fs::path>& going, UpdateJournal& journal) {
    fs::path folder;
    bool belowMade = false;
    for (const fs::path& step : file.parent_path()) {
        folder /= step;
        const bool planned = std::ranges::find(journal.madeFolders, folder) != journal.madeFolders.end();
        if (!planned && !belowMade && !going.contains(folder)) {
            if (OpenFolderBelow(program, folder).valid())
                continue;
            if (errno != ENOENT)
                return false;
        }
        if (!planned)
            journal.madeFolders.push_back(folder);
        belowMade = true;
    }
    return true;
}

// Moves each file that goes into the working folder, where it stays until the new release is whole.
std::optional<std::size_t> MoveGoingFiles(int program, int work, const UpdateJournal& journal,
                                          const std::function<void()>& stepDone) {
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        const UpdateJournal::Entry& entry = journal.entries[index];
        if (entry.staged)
            continue;
        OwnedFd parent = OpenFolderBelow(program, entry.path.parent_path());
        const std::string name = entry.path.filename().string();
        if (!parent.valid() || !IdentifyEntry(parent.get(), name).is(entry.old) ||
            ::renameat(parent.get(), name.c_str(), work, KeptName(index).c_str()) != 0)
            return index;
        stepDone();
    }
    return std::nullopt;
}

// A folder of the release, open to reading as its files are, whatever the umask.
bool MakeFolder(int program, const fs::path& folder) {
    OwnedFd parent = OpenFolderBelow(program, folder.parent_path());
    if (!parent.valid() ||
        (::mkdirat(parent.get(), folder.filename().c_str(), kReleaseFolderMode) != 0 && errno != EEXIST))
        return false;
    OwnedFd made = OpenFolderBelow(parent.get(), folder.filename());
    return made.valid() && ::fchmod(made.get(), kReleaseFolderMode) == 0;
}

// Nothing when every folder was made; else the one that could not be.
std::optional<fs::path> MakeFolders(int program, const UpdateJournal& journal,
                                    const std::function<void()>& stepDone) {
    for (const fs::path& folder : journal.madeFolders) {
        if (!MakeFolder(program, folder))
            return folder;
        stepDone();
    }
    return std::nullopt;
}

} // namespace

StagedReplacement::StagedReplacement(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

StagedReplacement::~StagedReplacement() {
    if (!work_.valid() || JournalPresent(work_.get()))
        return;
    for (std::size_t index = 0; index < pairs_.size(); ++index)
        ::unlinkat(work_.get(), StagedName(index).c_str(), 0);
    ::unlinkat(program_.get(), kWorkFolderName, AT_REMOVEDIR);
}

std::string StagedReplacement::open() {
    program_ = OpenFolder(programFolder_);
    if (!program_.valid())
        return programFolder_.string() + ": " + platform::SystemErrorText(errno);
    std::string problem;
    work_ = OpenWorkFolder(program_.get(), programFolder_, problem);
    if (!work_.valid())
        return problem;
    // A journal here belongs to a commit that was neither finished nor undone; its files stay.
    if (JournalPresent(work_.get())) {
        work_ = OwnedFd();
        return (programFolder_ / kWorkFolderName / kJournalName).string() +
               ": 前回の更新の記録が残っています";
    }
    ClearFiles(work_.get());
    return {};
}

fs::path StagedReplacement::add(const fs::path& relativePath, fs::perms newFileMode) {
    pairs_.push_back({relativePath, newFileMode, std::nullopt});
    return programFolder_ / kWorkFolderName / StagedName(pairs_.size() - 1);
}

void StagedReplacement::retire(const fs::path& relativePath, const FileIdentity& expected) {
    pairs_.push_back({relativePath, fs::perms::none, expected});
}

// The journal is on disk before the first file moves and says "committed" only once all are in place
// and every folder touched is on disk.
std::optional<CommitFailure> StagedReplacement::commit(const std::function<void()>& stepDone) {
    const auto step = [&stepDone] {
        if (stepDone)
            stepDone();
    };
    const CommitFailure journalNotWritten{CommitFailure::Cause::NotReplaced,
                                          programFolder_ / kWorkFolderName / kJournalName};
    if (!work_.valid())
        return journalNotWritten;
    const CommitFolders folders{program_.get(), work_.get()};
    UpdateJournal journal;
    if (std::optional<fs::path> failed = prepare(journal))
        return CommitFailure{CommitFailure::Cause::NotReplaced, *failed};
    if (!WriteUpdateJournal(work_.get(), journal))
        return journalNotWritten;
    step();
    std::optional<CommitFailure> failure;
    if (std::optional<fs::path> failed = putInPlace(journal, step)) {
        failure = CommitFailure{CommitFailure::Cause::NotReplaced, *failed};
    } else {
        journal.committed = true;
        if (std::optional<fs::path> folder = UnsyncedCommitFolder(folders, journal))
            failure = CommitFailure{CommitFailure::Cause::NotSynced,
                                    folder->empty() ? programFolder_ : programFolder_ / *folder};
        else if (!WriteUpdateJournal(work_.get(), journal))
            failure = journalNotWritten;
    }
    if (failure) {
        failure->undone = UndoCommit(folders, journal);
        return failure;
    }
    step();
    // The new release is whole from here; whatever cannot be cleared now goes at the next start.
    FinishCommit(folders, journal);
    step();
    pairs_.clear();
    return std::nullopt;
}

std::optional<fs::path> StagedReplacement::prepare(UpdateJournal& journal) const {
    std::set<fs::path> going;
    for (const Pair& pair : pairs_) {
        if (std::optional<fs::path> plain = ResolvedRelativePath(programFolder_, pair.relative);
            plain && pair.retiredAs)
            going.insert(*plain);
    }
    std::set<fs::path> targets;
    for (std::size_t index = 0; index < pairs_.size(); ++index) {
        const Pair& pair = pairs_[index];
        const fs::path failed = programFolder_ / pair.relative;
        std::optional<fs::path> plain = ResolvedRelativePath(programFolder_, pair.relative);
        // One file named twice (through a link) could not be told apart from itself in the journal.
        if (!plain || !targets.insert(*plain).second || !PlanFolders(program_.get(), *plain, going, journal))
            return failed;
        OwnedFd parent = OpenFolderBelow(program_.get(), plain->parent_path());
        const FolderEntry old = IdentifyEntry(parent.get(), plain->filename().string());
        if (pair.retiredAs) {
            // Changed since it was judged to go (while the release downloaded): it stays.
            if (!old.is(*pair.retiredAs))
                return failed;
            journal.entries.push_back({*plain, old.identity, std::nullopt});
            continue;
        }
        std::error_code error;
        const fs::file_status followed = fs::status(programFolder_ / *plain, error);
        const fs::perms mode = fs::exists(followed) ? followed.permissions() : pair.newFileMode;
        const FolderEntry staged =
            ::fchmodat(work_.get(), StagedName(index).c_str(), static_cast<mode_t>(mode), 0) == 0
                ? IdentifyEntry(work_.get(), StagedName(index))
                : FolderEntry{FolderEntry::State::Unusable, {}};
        if (old.state == FolderEntry::State::Unusable || staged.state != FolderEntry::State::Present ||
            staged.identity.kind != 'f')
            return failed;
        journal.entries.push_back({*plain,
                                   old.state == FolderEntry::State::Present
                                       ? std::optional<FileIdentity>(old.identity)
                                       : std::nullopt,
                                   staged.identity});
    }
    // A new file where the commit makes a folder for another could neither be put in place nor undone.
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        const UpdateJournal::Entry& entry = journal.entries[index];
        if (entry.staged && std::ranges::find(journal.madeFolders, entry.path) != journal.madeFolders.end())
            return programFolder_ / pairs_[index].relative;
    }
    return std::nullopt;
}

// The files that go leave first, for the folders made in their places; then each new file takes the
// place of its old one, which goes into the working folder. A recovery puts the old one back by a
// rename over the new.
std::optional<fs::path> StagedReplacement::putInPlace(const UpdateJournal& journal,
                                                      const std::function<void()>& stepDone) const {
    if (std::optional<std::size_t> index = MoveGoingFiles(program_.get(), work_.get(), journal, stepDone))
        return programFolder_ / pairs_[*index].relative;
    if (std::optional<fs::path> folder = MakeFolders(program_.get(), journal, stepDone))
        return programFolder_ / *folder;
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        const UpdateJournal::Entry& entry = journal.entries[index];
        if (!entry.staged)
            continue;
        const fs::path failed = programFolder_ / pairs_[index].relative;
        OwnedFd parent = OpenFolderBelow(program_.get(), entry.path.parent_path());
        const std::string name = entry.path.filename().string();
        // Another program may have changed the place since the journal recorded it.
        if (!parent.valid() || !IdentifyEntry(parent.get(), name).is(entry.old))
            return failed;
        if (entry.old) {
            if (!SwapIntoPlace(parent.get(), name, work_.get(), StagedName(index), KeptName(index), stepDone))
                return failed;
            continue;
        }
        if (::renameat(work_.get(), StagedName(index).c_str(), parent.get(), name.c_str()) != 0)
            return failed;
        stepDone();
    }
    return std::nullopt;
}

} // namespace updater

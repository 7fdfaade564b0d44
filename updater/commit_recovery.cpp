#include "updater/commit_recovery.h"

#include "updater/folder_walk.h"
#include "updater/update_work_folder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <ranges>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace updater {
namespace {

// Where one entry of the journal stands now: its place in the program folder and its two files in
// the working folder.
struct EntryState {
    OwnedFd parent; // invalid when the folder is missing
    std::string name;
    FolderEntry target;
    FolderEntry kept;
    FolderEntry staged;
    // The place of a file that goes holds a folder (made by the release).
    bool targetFolder = false;
};

// PutStagedBack: the names were exchanged, so the old file waits under the new one's name.
enum class UndoStep { None, PutKeptBack, PutStagedBack, RemoveNew };

bool IsFolder(int parent, const std::string& name) {
    struct stat info {};
    return parent >= 0 && ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(info.st_mode);
}

// True when a folder could not be opened (error) since a file that the commit retires, to make that
// folder in its place, still stands on its way: the commit has not made it, or took it away again.
bool BehindGoingFile(const UpdateJournal& journal, const fs::path& folder, int error) {
    return error == ENOTDIR &&
           std::ranges::any_of(journal.entries, [&folder](const UpdateJournal::Entry& entry) {
               return !entry.staged &&
                      std::mismatch(entry.path.begin(), entry.path.end(), folder.begin(), folder.end())
                              .first == entry.path.end();
           });
}

std::optional<EntryState> Locate(CommitFolders folders, const UpdateJournal& journal, std::size_t index) {
    const UpdateJournal::Entry& entry = journal.entries[index];
    EntryState state{OpenFolderBelow(folders.program, entry.path.parent_path()),
                     entry.path.filename().string(),
                     {},
                     {},
                     {}};
    if (!state.parent.valid() && errno != ENOENT &&
        !BehindGoingFile(journal, entry.path.parent_path(), errno))
        return std::nullopt;
    state.target = IdentifyEntry(state.parent.get(), state.name);
    state.kept = IdentifyEntry(folders.work, KeptName(index));
    state.staged = IdentifyEntry(folders.work, StagedName(index));
    state.targetFolder = !entry.staged && IsFolder(state.parent.get(), state.name);
    const bool usable = (state.target.state != FolderEntry::State::Unusable || state.targetFolder) &&
                        state.kept.state != FolderEntry::State::Unusable &&
                        state.staged.state != FolderEntry::State::Unusable;
    const bool stagedKnown = state.staged.state == FolderEntry::State::Absent ||
                             state.staged.is(entry.staged) || (entry.old && state.staged.is(*entry.old));
    if (!usable || !stagedKnown)
        return std::nullopt;
    return state;
}

bool Absent(const FolderEntry& entry) {
    return entry.state == FolderEntry::State::Absent;
}

// The new state of the entry's place: the new file, or, for a file that goes, nothing or a folder.
bool TargetNew(const UpdateJournal::Entry& entry, const EntryState& state) {
    return entry.staged ? state.target.is(*entry.staged) : Absent(state.target) || state.targetFolder;
}

// What undoing one entry takes, when its files are where a commit can leave them.
std::optional<UndoStep> UndoStepOf(const UpdateJournal::Entry& entry, const EntryState& state) {
    // The commit did not reach it, or put its old file back: whatever its place holds is not the
    // commit's to change. Where the new file still waits beside the old one in its place, a kept file
    // is a copy cut short, or a second link: it goes with the working files.
    if (state.staged.is(entry.staged) && (Absent(state.kept) || (entry.old && state.target.is(*entry.old))))
        return UndoStep::None;
    const bool targetNew = TargetNew(entry, state);
    // A file that goes comes back once the folder that took its place is gone.
    if (!entry.staged) {
        return state.kept.is(*entry.old) && state.parent.valid() && targetNew
                   ? std::optional(UndoStep::PutKeptBack)
                   : std::nullopt;
    }
    if (!entry.old) {
        if (!Absent(state.kept) || !(Absent(state.target) || targetNew))
            return std::nullopt;
        return targetNew ? UndoStep::RemoveNew : UndoStep::None;
    }
    // The old file is in its place, with a second link kept or none.
    if (state.target.is(*entry.old))
        return Absent(state.kept) || state.kept.is(*entry.old) ? std::optional(UndoStep::None) : std::nullopt;
    if (!state.parent.valid() || !(Absent(state.target) || targetNew))
        return std::nullopt;
    if (state.kept.is(*entry.old))
        return UndoStep::PutKeptBack;
    if (Absent(state.kept) && targetNew && state.staged.is(*entry.old))
        return UndoStep::PutStagedBack;
    return std::nullopt;
}

bool Unlink(int folder, const std::string& name) {
    return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT;
}

bool RemoveWorkFiles(CommitFolders folders, const UpdateJournal& journal) {
    bool removed = true;
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        removed = Unlink(folders.work, KeptName(index)) && removed;
        removed = Unlink(folders.work, StagedName(index)) && removed;
    }
    return removed;
}

// A folder the commit made goes only when it is empty; anything put in it since stays.
void RemoveMadeFolders(CommitFolders folders, const UpdateJournal& journal) {
    for (const fs::path& folder : std::views::reverse(journal.madeFolders)) {
        OwnedFd parent = OpenFolderBelow(folders.program, folder.parent_path());
        if (parent.valid())
            ::unlinkat(parent.get(), folder.filename().c_str(), AT_REMOVEDIR);
    }
}

// The working files go, everything is synced, then the journal and, when empty, the working folder.
bool EndCommit(CommitFolders folders, const UpdateJournal& journal) {
    const bool cleared = RemoveWorkFiles(folders, journal);
    if (UnsyncedCommitFolder(folders, journal) || !cleared || !RemoveUpdateJournal(folders.work))
        return false;
    ::unlinkat(folders.program, kWorkFolderName, AT_REMOVEDIR);
    SyncOpenFolder(folders.program);
    return true;
}

} // namespace

std::optional<fs::path> UnsyncedCommitFolder(CommitFolders folders, const UpdateJournal& journal) {
    std::set<fs::path> onTheWay{fs::path()};
    for (const UpdateJournal::Entry& entry : journal.entries) {
        fs::path folder;
        for (const fs::path& step : entry.path.parent_path())
            onTheWay.insert(folder /= step);
    }
    std::optional<fs::path> unsynced;
    if (!SyncOpenFolder(folders.work))
        unsynced = kWorkFolderName;
    for (const fs::path& folder : onTheWay) {
        OwnedFd open = OpenFolderBelow(folders.program, folder);
        // A folder that is gone (made by the commit and removed again) has nothing left to sync.
        const bool synced = open.valid() ? SyncOpenFolder(open.get())
                                         : errno == ENOENT || BehindGoingFile(journal, folder, errno);
        if (!synced && !unsynced)
            unsynced = folder;
    }
    return unsynced;
}

bool UndoCommit(CommitFolders folders, const UpdateJournal& journal) {
    std::vector<EntryState> states;
    std::vector<UndoStep> steps;
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        std::optional<EntryState> state = Locate(folders, journal, index);
        std::optional<UndoStep> step = state ? UndoStepOf(journal.entries[index], *state) : std::nullopt;
        if (!step)
            return false;
        states.push_back(std::move(*state));
        steps.push_back(*step);
    }
    const auto undo = [&](std::size_t index) {
        const EntryState& state = states[index];
        if (steps[index] == UndoStep::PutKeptBack || steps[index] == UndoStep::PutStagedBack) {
            const std::string from =
                steps[index] == UndoStep::PutKeptBack ? KeptName(index) : StagedName(index);
            return ::renameat(folders.work, from.c_str(), state.parent.get(), state.name.c_str()) == 0;
        }
        return steps[index] != UndoStep::RemoveNew || Unlink(state.parent.get(), state.name);
    };
    bool undone = true;
    for (std::size_t index = states.size(); index-- > 0;) {
        if (journal.entries[index].staged)
            undone = undo(index) && undone;
    }
    if (!undone)
        return false;
    RemoveMadeFolders(folders, journal);
    // The files that went take their places again, where the folders were.
    for (std::size_t index = 0; index < states.size(); ++index) {
        if (!journal.entries[index].staged)
            undone = undo(index) && undone;
    }
    return undone && EndCommit(folders, journal);
}

bool FinishCommit(CommitFolders folders, const UpdateJournal& journal) {
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        const UpdateJournal::Entry& entry = journal.entries[index];
        std::optional<EntryState> state = Locate(folders, journal, index);
        const bool keptAsRecorded =
            state && (Absent(state->kept) || (entry.old && state->kept.is(*entry.old)));
        if (!keptAsRecorded || !TargetNew(entry, *state))
            return false;
    }
    return EndCommit(folders, journal);
}

} // namespace updater

#include "updater/commit_recovery.h"

#include "updater/folder_walk.h"
#include "updater/update_work_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <ranges>
#include <set>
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
};

// PutStagedBack: the names were exchanged, so the old file waits under the new one's name.
enum class UndoStep { None, PutKeptBack, PutStagedBack, RemoveNew };

std::optional<EntryState> Locate(CommitFolders folders, const UpdateJournal::Entry& entry,
                                 std::size_t index) {
    EntryState state{OpenFolderBelow(folders.program, entry.path.parent_path()),
                     entry.path.filename().string(),
                     {},
                     {},
                     {}};
    if (!state.parent.valid() && errno != ENOENT)
        return std::nullopt;
    state.target = IdentifyEntry(state.parent.get(), state.name);
    state.kept = IdentifyEntry(folders.work, KeptName(index));
    state.staged = IdentifyEntry(folders.work, StagedName(index));
    const bool usable = state.target.state != FolderEntry::State::Unusable &&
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

// What undoing one entry takes, when its files are where a commit can leave them.
std::optional<UndoStep> UndoStepOf(const UpdateJournal::Entry& entry, const EntryState& state) {
    // The commit did not reach it, or put its old file back: whatever its place holds is not the
    // commit's to change.
    if (state.staged.is(entry.staged) && Absent(state.kept))
        return UndoStep::None;
    const bool targetNew = state.target.is(entry.staged);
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
        const bool synced = open.valid() ? SyncOpenFolder(open.get()) : errno == ENOENT;
        if (!synced && !unsynced)
            unsynced = folder;
    }
    return unsynced;
}

bool UndoCommit(CommitFolders folders, const UpdateJournal& journal) {
    std::vector<EntryState> states;
    std::vector<UndoStep> steps;
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        std::optional<EntryState> state = Locate(folders, journal.entries[index], index);
        std::optional<UndoStep> step = state ? UndoStepOf(journal.entries[index], *state) : std::nullopt;
        if (!step)
            return false;
        states.push_back(std::move(*state));
        steps.push_back(*step);
    }
    bool undone = true;
    for (std::size_t index = states.size(); index-- > 0;) {
        const EntryState& state = states[index];
        if (steps[index] == UndoStep::PutKeptBack || steps[index] == UndoStep::PutStagedBack) {
            const std::string from =
                steps[index] == UndoStep::PutKeptBack ? KeptName(index) : StagedName(index);
            undone =
                ::renameat(folders.work, from.c_str(), state.parent.get(), state.name.c_str()) == 0 && undone;
        } else if (steps[index] == UndoStep::RemoveNew) {
            undone = Unlink(state.parent.get(), state.name) && undone;
        }
    }
    if (!undone)
        return false;
    RemoveMadeFolders(folders, journal);
    return EndCommit(folders, journal);
}

bool FinishCommit(CommitFolders folders, const UpdateJournal& journal) {
    for (std::size_t index = 0; index < journal.entries.size(); ++index) {
        const UpdateJournal::Entry& entry = journal.entries[index];
        std::optional<EntryState> state = Locate(folders, entry, index);
        const bool keptAsRecorded =
            state && (Absent(state->kept) || (entry.old && state->kept.is(*entry.old)));
        if (!keptAsRecorded || !state->target.is(entry.staged))
            return false;
    }
    return EndCommit(folders, journal);
}

} // namespace updater

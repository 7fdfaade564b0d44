#include "updater/staged_replacement.h"

#include "platform/atomic_file.h"

#include <ranges>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace updater {
namespace {

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

bool Remove(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    return !error;
}

// Two names of one file (a link itself counts, not what it leads to).
bool SameFile(const fs::path& one, const fs::path& other) {
    struct stat first {};
    struct stat second {};
    return ::lstat(one.c_str(), &first) == 0 && ::lstat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Renaming one name of a file over another does nothing, so the kept name is simply dropped then.
bool PutBack(const fs::path& target) {
    const fs::path previous = PreviousFileOf(target);
    if (!Exists(previous))
        return true;
    if (SameFile(previous, target))
        return Remove(previous);
    std::error_code error;
    fs::rename(previous, target, error);
    return !error;
}

bool SyncFolders(const fs::path& programFolder, const UpdateJournal& journal) {
    std::set<fs::path> folders{programFolder};
    for (const UpdateJournal::Entry& entry : journal.entries)
        folders.insert((programFolder / entry.path).parent_path());
    bool synced = true;
    for (const fs::path& folder : folders)
        synced = platform::SyncFolder(folder) && synced;
    return synced;
}

} // namespace

fs::path StagedFileOf(const fs::path& target) { return WithSuffix(target, ".download"); }

fs::path PreviousFileOf(const fs::path& target) { return WithSuffix(target, ".previous"); }

StagedReplacement::StagedReplacement(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

StagedReplacement::~StagedReplacement() {
    for (const Pair& pair : pairs_)
        Remove(StagedFileOf(pair.target));
}

void StagedReplacement::add(const fs::path& relativePath, fs::perms newFileMode) {
    pairs_.push_back({relativePath, programFolder_ / relativePath, newFileMode});
}

// The journal is on disk before the first file moves and says "committed" only once all are in place.
std::optional<fs::path> StagedReplacement::commit(const std::function<void()>& stepDone) {
    const auto step = [&stepDone] {
        if (stepDone)
            stepDone();
    };
    UpdateJournal journal;
    if (std::optional<fs::path> failed = prepare(journal))
        return failed;
    if (!WriteUpdateJournal(programFolder_, journal))
        return programFolder_ / kUpdateJournalName;
    step();
    std::optional<fs::path> failed = keepOldFiles(journal, step);
    if (!failed)
        failed = putInPlace(step);
    if (!failed)
        failed = markCommitted(journal);
    if (failed) {
        UndoReplacement(programFolder_, journal);
        return failed;
    }
    step();
    // The new release is whole from here; whatever cannot be cleared now goes at the next start.
    FinishReplacement(programFolder_, journal);
    step();
    pairs_.clear();
    return std::nullopt;
}

std::optional<fs::path> StagedReplacement::prepare(UpdateJournal& journal) const {
    for (const Pair& pair : pairs_) {
        std::error_code error;
        const fs::file_status followed = fs::status(pair.target, error);
        const fs::perms mode = fs::exists(followed) ? followed.permissions() : pair.newFileMode;
        fs::permissions(StagedFileOf(pair.target), mode, error);
        if (error || !Remove(PreviousFileOf(pair.target)))
            return pair.target;
        journal.entries.push_back({pair.relative, Exists(pair.target)});
    }
    return std::nullopt;
}

// Each old file stays reachable under a second name, so that the new one replaces it in one rename
// and putting it back is one rename.
std::optional<fs::path> StagedReplacement::keepOldFiles(const UpdateJournal& journal,
                                                        const std::function<void()>& stepDone) const {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!journal.entries[i].existed)
            continue;
        std::error_code error;
        fs::create_hard_link(pairs_[i].target, PreviousFileOf(pairs_[i].target), error);
        if (error)
            return pairs_[i].target;
        stepDone();
    }
    if (!SyncFolders(programFolder_, journal))
        return programFolder_ / kUpdateJournalName;
    return std::nullopt;
}

std::optional<fs::path> StagedReplacement::putInPlace(const std::function<void()>& stepDone) const {
    for (const Pair& pair : pairs_) {
        std::error_code error;
        fs::rename(StagedFileOf(pair.target), pair.target, error);
        if (error)
            return pair.target;
        stepDone();
    }
    return std::nullopt;
}

std::optional<fs::path> StagedReplacement::markCommitted(UpdateJournal& journal) const {
    journal.committed = true;
    if (SyncFolders(programFolder_, journal) && WriteUpdateJournal(programFolder_, journal))
        return std::nullopt;
    return programFolder_ / kUpdateJournalName;
}

bool UndoReplacement(const fs::path& programFolder, const UpdateJournal& journal) {
    bool whole = true;
    for (const UpdateJournal::Entry& entry : std::views::reverse(journal.entries)) {
        const fs::path target = programFolder / entry.path;
        whole = (entry.existed ? PutBack(target) : Remove(target)) && whole;
        whole = Remove(StagedFileOf(target)) && whole;
    }
    whole = SyncFolders(programFolder, journal) && whole;
    return whole && RemoveUpdateJournal(programFolder);
}

bool FinishReplacement(const fs::path& programFolder, const UpdateJournal& journal) {
    bool whole = true;
    for (const UpdateJournal::Entry& entry : journal.entries) {
        whole = Remove(PreviousFileOf(programFolder / entry.path)) && whole;
        whole = Remove(StagedFileOf(programFolder / entry.path)) && whole;
    }
    whole = SyncFolders(programFolder, journal) && whole;
    return whole && RemoveUpdateJournal(programFolder);
}

} // namespace updater

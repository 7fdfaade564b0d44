#include "updater/interrupted_update.h"

#include "updater/commit_recovery.h"
#include "updater/update_journal.h"
#include "updater/update_work_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {
namespace {

bool EntryExists(int folder, const char* name) {
    struct stat info {};
    return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Whether the working folder holds a journal, wherever it leads. Without one no commit began there:
// the updater names a folder it cannot use when it next tries to.
bool JournalMayBeIn(int program) {
    const int work = ::openat(program, kWorkFolderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (work < 0)
        return errno != ENOTDIR && errno != ENOENT;
    const bool present = EntryExists(work, kJournalName);
    ::close(work);
    return present;
}

} // namespace

bool InterruptedUpdateMayWait(const std::filesystem::path& programFolder) {
    const OwnedFd program = OpenFolder(programFolder);
    return !program.valid() || EntryExists(program.get(), kEarlierJournalName) ||
           JournalMayBeIn(program.get());
}

InterruptedUpdate FinishInterruptedUpdate(const std::filesystem::path& programFolder) {
    const OwnedFd program = OpenFolder(programFolder);
    // The earlier journal recorded nothing to tell its files by: the user decides what it meant.
    if (!program.valid() || EntryExists(program.get(), kEarlierJournalName))
        return InterruptedUpdate::NotRecovered;
    if (!EntryExists(program.get(), kWorkFolderName))
        return InterruptedUpdate::None;
    const OwnedFd work = OpenFolderBelow(program.get(), kWorkFolderName);
    if (!work.valid() || !WorkFolderProblem(work.get()).empty())
        return JournalMayBeIn(program.get()) ? InterruptedUpdate::NotRecovered : InterruptedUpdate::None;
    UpdateJournal journal;
    switch (ReadUpdateJournal(work.get(), journal)) {
    case JournalState::Absent:
        return InterruptedUpdate::None;
    case JournalState::Untrusted:
        return InterruptedUpdate::NotRecovered;
    case JournalState::Read:
        break;
    }
    const CommitFolders folders{program.get(), work.get()};
    if (journal.committed)
        return FinishCommit(folders, journal) ? InterruptedUpdate::Finished : InterruptedUpdate::NotRecovered;
    return UndoCommit(folders, journal) ? InterruptedUpdate::Undone : InterruptedUpdate::NotRecovered;
}

} // namespace updater

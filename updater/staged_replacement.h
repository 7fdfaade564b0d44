#pragma once

#include "updater/folder_walk.h"
#include "updater/update_journal.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace updater {

// Why a commit did not put the release in place.
struct CommitFailure {
    enum class Cause {
        NotReplaced, // the file could not be put in place (or the journal not written)
        NotSynced,   // the changes of the folder could not be put on disk
    };
    Cause cause;
    std::filesystem::path path;
    // False when the undo stopped short: its journal stays, and the next start ends it.
    bool undone = true;
};

// New files staged in the update's working folder and put in place over the files of the program
// folder all together or not at all, also across a crash: a journal in the working folder names each
// file and what it is known by until the old files, kept there meanwhile, are gone. The commit deletes
// or overwrites no file but those it created or moved into the working folder itself.
class StagedReplacement {
  public:
    explicit StagedReplacement(std::filesystem::path programFolder);
    // Removes every staged file that was not put in place, and the working folder when it is empty.
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;

    // Makes or opens the working folder and clears what an update cut short before its commit left
    // there. "" when done; else the folder and why it cannot be used, in words for a message.
    std::string open();

    // A file (relative to the program folder) to replace; answers where its new bytes are to be
    // written before the commit. It takes the mode of the file it replaces (of the file a link leads
    // to), or newFileMode when there is none.
    std::filesystem::path add(const std::filesystem::path& relativePath, std::filesystem::perms newFileMode);

    // A file (relative to the program folder) that goes, since the release makes a folder in its
    // place; it is kept in the working folder until the new release is whole. It goes only while it
    // is the file expected: else the commit fails and it stays.
    void retire(const std::filesystem::path& relativePath, const FileIdentity& expected);

    // Puts every staged file in place, in the order added. When one cannot be, or the changes cannot be
    // put on disk, the old files come back and the answer says what failed. stepDone is called each time
    // a step is on disk.
    std::optional<CommitFailure> commit(const std::function<void()>& stepDone = {});

  private:
    struct Pair {
        std::filesystem::path relative;
        std::filesystem::perms newFileMode;
        std::optional<FileIdentity> retiredAs; // a file that goes, as it must be: no new file
    };

    std::optional<std::filesystem::path> prepare(UpdateJournal& journal) const;
    std::optional<std::filesystem::path> putInPlace(const UpdateJournal& journal,
                                                    const std::function<void()>& stepDone) const;

    std::filesystem::path programFolder_;
    OwnedFd program_;
    OwnedFd work_;
    std::vector<Pair> pairs_;
};

} // namespace updater

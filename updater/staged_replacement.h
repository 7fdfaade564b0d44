#pragma once

#include "updater/update_journal.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace updater {

// Where a new file waits beside the file it replaces, and where the old file is kept while the commit
// runs.
std::filesystem::path StagedFileOf(const std::filesystem::path& target);
std::filesystem::path PreviousFileOf(const std::filesystem::path& target);

// New files waiting beside the files of the program folder they replace, put in place all together or
// not at all, also across a crash: the update journal names them until the old files are gone.
class StagedReplacement {
public:
    explicit StagedReplacement(std::filesystem::path programFolder);
    // Removes every staged file that was not put in place.
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;

    // A file (relative to the program folder) staged as StagedFileOf(target); it takes the mode of the
    // file it replaces (of the file a link leads to), or newFileMode when there is none.
    void add(const std::filesystem::path& relativePath, std::filesystem::perms newFileMode);

    // Puts every staged file in place, in the order added. When one cannot be, the old files come back
    // and the answer is the target that failed. stepDone is called each time a step is on disk.
    std::optional<std::filesystem::path> commit(const std::function<void()>& stepDone = {});

private:
    struct Pair {
        std::filesystem::path relative;
        std::filesystem::path target;
        std::filesystem::perms newFileMode;
    };

    std::optional<std::filesystem::path> prepare(UpdateJournal& journal) const;
    std::optional<std::filesystem::path> keepOldFiles(const UpdateJournal& journal,
                                                      const std::function<void()>& stepDone) const;
    std::optional<std::filesystem::path> putInPlace(const std::function<void()>& stepDone) const;
    std::optional<std::filesystem::path> markCommitted(UpdateJournal& journal) const;

    std::filesystem::path programFolder_;
    std::vector<Pair> pairs_;
};

// Ends a commit that the journal shows begun: every old file back, every added and staged file gone,
// then the journal. False when a file could not be put back (the journal then stays).
bool UndoReplacement(const std::filesystem::path& programFolder, const UpdateJournal& journal);

// Ends a commit that the journal shows committed: the old files kept and then the journal removed.
bool FinishReplacement(const std::filesystem::path& programFolder, const UpdateJournal& journal);

} // namespace updater

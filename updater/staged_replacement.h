#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace updater {

// New files waiting beside the files they replace, put in place all together or not at all.
class StagedReplacement {
public:
    StagedReplacement() = default;
    // Removes every staged file that was not put in place.
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;

    // The staged file must lie in the target's folder, so that putting it in place is a rename.
    void add(std::filesystem::path staged, std::filesystem::path target);

    // Renames every staged file over its target; an existing target keeps its permission bits. When
    // one cannot be put in place, the targets replaced so far get their old files back and the answer
    // is the target that failed.
    std::optional<std::filesystem::path> commit();

private:
    struct Pair {
        std::filesystem::path staged;
        std::filesystem::path target;
    };
    struct Replaced {
        std::filesystem::path target;
        // Where the old file waits until the commit ends; empty when the target was new.
        std::filesystem::path previous;
    };

    bool putInPlace(const Pair& pair, std::vector<Replaced>& replaced);
    static void restore(const std::vector<Replaced>& replaced);

    std::vector<Pair> pairs_;
};

} // namespace updater

#include "updater/staged_replacement.h"

#include <ranges>

namespace fs = std::filesystem;

namespace updater {
namespace {

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

fs::path PreviousFileOf(const fs::path& target) {
    fs::path previous = target;
    previous += ".previous";
    return previous;
}

} // namespace

StagedReplacement::~StagedReplacement() {
    for (const Pair& pair : pairs_)
        RemoveQuietly(pair.staged);
}

void StagedReplacement::add(fs::path staged, fs::path target) {
    pairs_.push_back({std::move(staged), std::move(target)});
}

std::optional<fs::path> StagedReplacement::commit() {
    std::vector<Replaced> replaced;
    for (const Pair& pair : pairs_) {
        if (!putInPlace(pair, replaced)) {
            restore(replaced);
            return pair.target;
        }
    }
    for (const Replaced& done : replaced) {
        if (!done.previous.empty())
            RemoveQuietly(done.previous);
    }
    pairs_.clear();
    return std::nullopt;
}

// The old file stays reachable through a second link until the commit ends, so that the new one
// replaces it in one rename and a rollback is one rename back.
bool StagedReplacement::putInPlace(const Pair& pair, std::vector<Replaced>& replaced) {
    std::error_code error;
    const fs::file_status old = fs::symlink_status(pair.target, error);
    Replaced done{pair.target, {}};
    if (fs::exists(old)) {
        done.previous = PreviousFileOf(pair.target);
        RemoveQuietly(done.previous);
        fs::create_hard_link(pair.target, done.previous, error);
        if (error)
            return false;
        fs::permissions(pair.staged, old.permissions(), error);
    }
    fs::rename(pair.staged, pair.target, error);
    if (error) {
        if (!done.previous.empty())
            RemoveQuietly(done.previous);
        return false;
    }
    replaced.push_back(std::move(done));
    return true;
}

void StagedReplacement::restore(const std::vector<Replaced>& replaced) {
    std::error_code ignored;
    for (const Replaced& done : std::views::reverse(replaced)) {
        if (done.previous.empty())
            fs::remove(done.target, ignored);
        else
            fs::rename(done.previous, done.target, ignored);
    }
}

} // namespace updater

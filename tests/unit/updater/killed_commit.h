#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Files to commit: the path relative to the program folder ("/" between folders) and the new bytes.
using CommittedFiles = std::vector<std::pair<std::string, std::string>>;

// Stages the files (after the retired files, which go) and commits them in a child process that is
// killed (SIGKILL) as soon as the given step of the commit is on disk, counting from 1. True when the
// child was killed there; false when the commit had fewer steps and ended first (a commit that failed
// is a test failure).
bool CommitKilledAfterStep(const std::filesystem::path& programFolder, const CommittedFiles& files, int step,
                           const std::vector<std::string>& retired = {});

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Commits staged files ("<path>.download" beside each path of the program folder) in a child process
// that is killed (SIGKILL) as soon as the given step of the commit is on disk, counting from 1. True
// when the child was killed there; false when the commit had fewer steps and ended first
// (a commit that failed is a test failure).
bool CommitKilledAfterStep(const std::filesystem::path& programFolder, const std::vector<std::string>& paths,
                           int step);

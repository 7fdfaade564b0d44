/*
 * Runs a staged commit in a forked child so that a test can kill it with SIGKILL partway through,
 * then check on disk what the crash left behind. The child stages the retirements and new files
 * through StagedReplacement. It then commits with a callback that counts the steps, and the parent
 * waits to learn how the child ended.
 */
#include "killed_commit.h"

#include "file_bytes.h"
#include "platform/digest_hex.h"
#include "updater/staged_replacement.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

bool CommitKilledAfterStep(const std::filesystem::path& programFolder, const CommittedFiles& files, int step,
                           const std::vector<std::string>& retired) {
    // A real kill needs a process of its own, so the test process survives to look at the folder
    // afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        updater::StagedReplacement replacement(programFolder);
        if (!replacement.open().empty())
            ::_exit(1);
        for (const std::string& path : retired) {
            const std::string bytes = ReadAll(programFolder / path);
            replacement.retire(path, {'f', bytes.size(), platform::Sha256Hex(bytes)});
        }
        for (const auto& [path, bytes] : files)
            std::ofstream(replacement.add(path, std::filesystem::perms(0644)), std::ios::binary) << bytes;
        int steps = 0;
        const bool committed = !replacement.commit([&steps, step] {
            // The callback runs once per step on disk. With step 2, the second call kills the
            // child, so no later step happens.
            if (++steps == step)
                ::raise(SIGKILL);
        });
        ::_exit(committed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A kill means the asked-for step was reached. Any other ending must be a clean exit 0,
    // meaning the commit finished in fewer steps.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the commit failed";
    return false;
}

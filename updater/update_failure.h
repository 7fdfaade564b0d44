#pragma once

#include <string>

namespace updater {

// Why an update did not happen, or (the last kind) why the updated program was not started. All but
// the last leave the installed programs as they were.
enum class UpdateFailureKind {
    MainProgramRunning,
    LockUnavailable,
    InterruptedUpdateNotRecovered,
    NoPublicKey,
    ServerUnreachable,
    ReleaseNotVerified,
    InstalledReleaseNotVerified,
    OlderRelease,
    ListAndReleaseDisagree,
    DownloadFailed,
    FileDiffers,
    FileNotReplaced,
    ProgramNotVerified,
};

struct UpdateFailure {
    UpdateFailureKind kind;
    // The listed file name (code page 932 bytes) the failure is about; "" when it is about no file.
    std::string fileName;
    // The lock file and the system's words, when the lock could not be used.
    std::string reason;
};

} // namespace updater

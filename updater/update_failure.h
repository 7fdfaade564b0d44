#pragma once

#include <string>

namespace updater {

// Why an update did not happen, or (the last kind) why the updated program was not started. All but
// the last leave the installed programs as they were.
enum class UpdateFailureKind {
    MainProgramRunning,
    NoPublicKey,
    ServerUnreachable,
    ReleaseNotVerified,
    OlderRelease,
    FileNotInRelease,
    DownloadFailed,
    FileDiffers,
    FileNotReplaced,
    ProgramNotVerified,
};

struct UpdateFailure {
    UpdateFailureKind kind;
    // The listed file name (code page 932 bytes) the failure is about; "" when it is about no file.
    std::string fileName;
};

} // namespace updater

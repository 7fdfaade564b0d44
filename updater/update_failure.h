#pragma once

#include <optional>
#include <string>

namespace updater {

// Why an update did not happen, or (the last kind) why the updated program was not started. All but
// the last leave the installed programs as they were.
enum class UpdateFailureKind {
    MainProgramRunning,
    LockUnavailable,
    InterruptedUpdateNotRecovered,
    WorkFolderRefused,
    NoPublicKey,
    ServerUnreachable,
    ReleaseNotVerified,
    InstalledReleaseNotVerified,
    ReleaseNamesUpdateFile,
    ReleaseLacksProgram,
    ReleasePathsCollide, // a file where another needs a folder, or two names alike but for letter case
    ListBuildDisagrees,
    NothingToDo, // the offered release is the installed one
    OlderRelease,
    ListAndReleaseDisagree,
    LinkInTheWay,      // a symbolic link of the user's leads a released file out of the program folder
    PathsJoinedByLink, // a symbolic link of the user's makes two released files one place
    FileInTheWay,      // a file that is not the installed release's stands where a folder must be
    FolderInTheWay,    // a folder stands where the release puts a file
    DownloadFailed,
    FileDiffers,
    FileNotReplaced,
    FolderNotSynced, // the changes of the folder in reason could not be put on disk
    ProgramNotVerified,
};

struct UpdateFailure {
    UpdateFailureKind kind;
    // The listed file name (code page 932 bytes) the failure is about; "" when it is about no file.
    std::string fileName;
    // The lock file or the working folder and the system's words, when it could not be used; the
    // folder that could not be synced.
    std::string reason;
    // The files were put back but the end of that undo was not on disk: the next start finishes it.
    bool undoLeftForNextStart = false;
};

// A failure about the file of that name, or about none.
inline std::optional<UpdateFailure> FailureOf(UpdateFailureKind kind, std::string fileName = {}) {
    return UpdateFailure{kind, std::move(fileName), {}, false};
}

} // namespace updater

/*
 * Creates, opens and checks the update's working folder. It names the staged and kept files inside
 * it by journal entry number, and tells which relative paths belong to the update itself. Name
 * comparisons here ignore letter case.
 */
#include "updater/update_work_folder.h"

#include "platform/single_instance.h"
#include "platform/system_error_text.h"
#include "updater/program_names.h"
#include "updater/release_manifest.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr mode_t kOthersWrite = 0022;

// ranges::equal also requires equal lengths, and it folds letters byte by byte with tolower.
bool SameLetters(std::string_view one, std::string_view other) {
    return std::ranges::equal(
        one, other, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// Why an entry of the folder cannot be opened as a folder of its own.
std::string OpenProblem(int folder, const char* name, int error) {
    // A link is reported as a link even when the open failed with another error. A non-folder gets
    // its own message, and anything else gets the system's text for the error.
    struct stat info {};
    if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        return "シンボリックリンクです";
    if (error == ENOTDIR)
        return "フォルダーではありません";
    return platform::SystemErrorText(error);
}

std::string_view FirstStep(std::string_view path) {
    return path.substr(0, path.find('/'));
}

} // namespace

// Entry 3 is staged as new-3, and its old file is kept as kept-3 while the commit runs.
std::string StagedName(std::size_t entry) {
    return "new-" + std::to_string(entry);
}

std::string KeptName(std::size_t entry) {
    return "kept-" + std::to_string(entry);
}

std::string WorkFolderProblem(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return platform::SystemErrorText(errno);
    if (!S_ISDIR(info.st_mode))
        return "フォルダーではありません";
    if (info.st_uid != ::geteuid())
        return "ほかのユーザーのものです";
    if ((info.st_mode & kOthersWrite) != 0)
        return "ほかのユーザーも書き込めます";
    return {};
}

OwnedFd OpenWorkFolder(int programFolder, const fs::path& programFolderPath, std::string& problem) {
    const fs::path shown = programFolderPath / kWorkFolderName;
    // An existing folder is accepted here and then checked just like a new one.
    const bool made = ::mkdirat(programFolder, kWorkFolderName, 0700) == 0;
    if (!made && errno != EEXIST) {
        problem = shown.string() + ": " + platform::SystemErrorText(errno);
        return {};
    }
    OwnedFd folder = OpenFolderBelow(programFolder, kWorkFolderName);
    problem =
        folder.valid() ? WorkFolderProblem(folder.get()) : OpenProblem(programFolder, kWorkFolderName, errno);
    if (problem.empty())
        return folder;
    problem = shown.string() + ": " + problem;
    // Refused as made (a file system that cannot keep its mode): nothing of the update stays behind.
    if (made)
        ::unlinkat(programFolder, kWorkFolderName, AT_REMOVEDIR);
    return {};
}

bool IsInWorkFolder(std::string_view relativePath) {
    return SameLetters(FirstStep(relativePath), kWorkFolderName);
}

// Matches anything under the working folder. It also matches, by the whole path, the update's
// named files and both lock files, in any letter case.
bool IsUpdatesOwnPath(std::string_view relativePath) {
    const std::string ownFiles[] = {kEarlierJournalName, kManifestName, kManifestSignatureName,
                                    platform::LockFileName(kMainProgramInstance),
                                    platform::LockFileName(kUpdaterInstance)};
    return IsInWorkFolder(relativePath) || std::ranges::any_of(ownFiles, [&](const std::string& own) {
               return SameLetters(relativePath, own);
           });
}

} // namespace updater

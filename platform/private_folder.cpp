/*
 * Creates folders with mode 0700 and checks that a folder or an open file belongs to the effective
 * user and is closed to group and others, giving the reason as words for a message when it is not.
 * Both checks share one owner-and-mode test; the folder check first refuses a symbolic link or
 * anything that is not a folder.
 */
#include "platform/private_folder.h"

#include "platform/system_error_text.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr mode_t kOthersWrite = 0022;
constexpr mode_t kOthersRead = 0044;
constexpr mode_t kOthersBits = 0077;

// The owner and the mode bits that every private file and folder must have; what others may do is
// told as it is (the group counts as others).
std::string OwnerAndModeProblem(const struct stat& info) {
    if (info.st_uid != ::geteuid())
        return "ほかのユーザーのものです";
    const bool othersWrite = (info.st_mode & kOthersWrite) != 0;
    // Read and write together are told before either alone. The last check catches the execute
    // bits, which on a folder let others enter it.
    if (othersWrite && (info.st_mode & kOthersRead) != 0)
        return "ほかのユーザーも読み書きできます";
    if (othersWrite)
        return "ほかのユーザーも書き込めます";
    if ((info.st_mode & kOthersRead) != 0)
        return "ほかのユーザーも読めます";
    if ((info.st_mode & kOthersBits) != 0)
        return "ほかのユーザーにも開かれています";
    return {};
}

} // namespace

bool CreatePrivateFolders(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    if (folder.has_parent_path() && folder.parent_path() != folder && !CreatePrivateFolders(folder.parent_path()))
        return false;
    // Another process may create the folder between the check and mkdir, so EEXIST counts as
    // success when a folder is now there.
    return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, error));
}

std::string PrivateFolderProblem(const fs::path& folder) {
    struct stat info {};
    // lstat rather than stat, so that a link is judged as a link and not as its target.
    if (::lstat(folder.c_str(), &info) != 0)
        return SystemErrorText(errno);
    if (S_ISLNK(info.st_mode))
        return "シンボリックリンクです";
    if (!S_ISDIR(info.st_mode))
        return "フォルダーではありません";
    return OwnerAndModeProblem(info);
}

std::string PrivateFileProblem(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return SystemErrorText(errno);
    return OwnerAndModeProblem(info);
}

} // namespace platform

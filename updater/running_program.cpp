#include "updater/running_program.h"

#include <sys/stat.h>

namespace updater {

bool IsRunningProgram(const std::filesystem::path& file) {
    struct stat running {};
    struct stat installed {};
    // The kernel's name for the running program leads to its file even after that was replaced.
    return ::stat("/proc/self/exe", &running) == 0 && ::stat(file.c_str(), &installed) == 0 &&
           running.st_dev == installed.st_dev && running.st_ino == installed.st_ino;
}

} // namespace updater

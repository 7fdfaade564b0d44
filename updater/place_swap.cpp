#include "updater/place_swap.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace updater {
namespace {

// The file system, or the kernel, has no exchange of two names.
bool ExchangeUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// The old file at name of folder is kept: by a second link where one can be made, else by moving it.
bool KeepOld(int folder, const std::string& name, int work, const std::string& kept) {
    return ::linkat(folder, name.c_str(), work, kept.c_str(), 0) == 0 ||
           ::renameat(folder, name.c_str(), work, kept.c_str()) == 0;
}

} // namespace

bool SwapIntoPlace(int folder, const std::string& name, int work, const std::string& staged,
                   const std::string& kept, const std::function<void()>& stepDone) {
    if (::renameat2(work, staged.c_str(), folder, name.c_str(), RENAME_EXCHANGE) == 0) {
        stepDone();
        // The staged name now holds the old file.
        if (::renameat(work, staged.c_str(), work, kept.c_str()) != 0)
            return false;
        stepDone();
        return true;
    }
    if (!ExchangeUnsupported(errno) || !KeepOld(folder, name, work, kept))
        return false;
    stepDone();
    if (::renameat(work, staged.c_str(), folder, name.c_str()) != 0)
        return false;
    stepDone();
    return true;
}

} // namespace updater

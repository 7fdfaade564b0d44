/*
 * Loops write over the unwritten rest until it is empty or a real error stops it.
 */
#include "platform/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // Without this, a write that takes zero bytes would loop forever, so it ends with EIO.
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace platform

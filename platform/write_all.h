#pragma once

#include <string_view>

namespace platform {

// Writes every byte to the descriptor, going on after a signal and after a short write: 0 when all
// went, else the error number of the write that failed (EIO for a write that took nothing).
int WriteAll(int fd, std::string_view bytes);

} // namespace platform

#pragma once

#include <string>

namespace platform {

// The reason behind an error number, in Japanese words for the program's messages (UTF-8); a number
// without words of its own is named by its value.
std::string SystemErrorText(int error);

} // namespace platform

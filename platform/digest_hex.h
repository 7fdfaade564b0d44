#pragma once

#include <string>
#include <string_view>

namespace platform {

// Lower-case hexadecimal digests, as the services and the update manifest write them.
std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

} // namespace platform

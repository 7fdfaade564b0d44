#pragma once

#include <filesystem>
#include <string>

namespace updater {

// The public key that update signatures are checked with: key UPDATE_PUBLIC_KEY of section
// "SERVICES" in ".\etc\config.ini" under the program folder; "" when it is not set.
std::string ReadUpdatePublicKey(const std::filesystem::path& programFolder);

} // namespace updater

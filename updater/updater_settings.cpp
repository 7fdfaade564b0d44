/*
 * Reads the key that update signatures are checked with from etc/config.ini under the program
 * folder; empty when unset.
 */
#include "updater/updater_settings.h"

#include "platform/ini_file.h"

namespace updater {

std::string ReadUpdatePublicKey(const std::filesystem::path& programFolder) {
    return platform::IniFile(programFolder / "etc" / "config.ini").ReadString("SERVICES", "UPDATE_PUBLIC_KEY", "");
}

} // namespace updater

/*
 * Reads and writes typed named values in two INI files, one per hive, each value stored as a type
 * prefix followed by text. Reads go through ReadRaw, which opens the hive's file anew on each call
 * and, for the machine hive, falls back to the browser version set process-wide under a mutex.
 * Writes go through WriteRaw, which refuses the machine hive unless its file is writable at that
 * moment. The typed readers reject a value whose prefix belongs to the other type.
 */
#include "platform/registry.h"

#include "platform/ini_file.h"
#include "platform/program_paths.h"

#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kStringPrefix = "sz:";
constexpr std::string_view kBrowserKey = "Software\\Microsoft\\Internet Explorer";

// Guards browserVersion, which every instance shares.
std::mutex browserVersionMutex;
std::string browserVersion;

bool IsBrowserVersionValue(std::string_view keyPath, std::string_view name) {
    return ProfileNamesEqual(keyPath, kBrowserKey) &&
           (ProfileNamesEqual(name, "svcVersion") || ProfileNamesEqual(name, "Version"));
}

// Accepts exactly eight hex digits of either case: "0000001A" gives 26, while "1A" or "0000001G"
// gives nothing.
std::optional<std::uint32_t> ParseDword(std::string_view hex) {
    if (hex.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0)
            return std::nullopt;
        // Each digit shifts the value four bits, and eight digits fill the 32 bits exactly, so it
        // cannot overflow.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace

Registry::Registry()
    : Registry(UserConfigFolder() / "registry_user.ini", UserConfigFolder() / "registry_machine.ini") {}

Registry::Registry(fs::path currentUserFile, fs::path localMachineFile)
    : currentUserFile_(std::move(currentUserFile)), localMachineFile_(std::move(localMachineFile)) {}

void Registry::SetInstalledBrowserVersion(std::string version) {
    std::lock_guard lock(browserVersionMutex);
    browserVersion = std::move(version);
}

const fs::path& Registry::FileOf(Hive hive) const {
    return hive == Hive::CurrentUser ? currentUserFile_ : localMachineFile_;
}

std::optional<std::string> Registry::ReadRaw(Hive hive, std::string_view keyPath,
                                             std::string_view name) const {
    IniFile file(FileOf(hive));
    if (file.ValueExists(keyPath, name))
        return file.ReadString(keyPath, name, "");
    // A value in the file wins, and the set version is only a fallback. It is returned with the
    // string prefix, so ReadString accepts it and ReadDword does not.
    if (hive == Hive::LocalMachine && IsBrowserVersionValue(keyPath, name)) {
        std::lock_guard lock(browserVersionMutex);
        if (!browserVersion.empty())
            return std::string(kStringPrefix) + browserVersion;
    }
    return std::nullopt;
}

bool Registry::WriteRaw(Hive hive, std::string_view keyPath, std::string_view name, std::string_view raw) {
    const fs::path& file = FileOf(hive);
    // access() checks the real user's write permission, and a missing file fails it too, so the
    // machine hive's file is never created here.
    if (hive == Hive::LocalMachine && ::access(file.c_str(), W_OK) != 0)
        return false;
    return IniFile(file).WriteString(keyPath, name, raw);
}

std::optional<std::uint32_t> Registry::ReadDword(Hive hive, std::string_view keyPath,
                                                 std::string_view name) const {
    auto raw = ReadRaw(hive, keyPath, name);
    if (!raw || !raw->starts_with(kDwordPrefix))
        return std::nullopt;
    return ParseDword(std::string_view(*raw).substr(kDwordPrefix.size()));
}

std::optional<std::string> Registry::ReadString(Hive hive, std::string_view keyPath,
                                                std::string_view name) const {
    auto raw = ReadRaw(hive, keyPath, name);
    if (!raw || !raw->starts_with(kStringPrefix))
        return std::nullopt;
    return raw->substr(kStringPrefix.size());
}

bool Registry::WriteDword(Hive hive, std::string_view keyPath, std::string_view name, std::uint32_t value) {
    char hex[9];
    // Lower-case and zero-padded to eight digits: 26 becomes "dword:0000001a", which ParseDword
    // reads back.
    std::snprintf(hex, sizeof hex, "%08x", value);
    return WriteRaw(hive, keyPath, name, std::string(kDwordPrefix) + hex);
}

bool Registry::WriteString(Hive hive, std::string_view keyPath, std::string_view name,
                           std::string_view value) {
    return WriteRaw(hive, keyPath, name, std::string(kStringPrefix) + std::string(value));
}

} // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Hive { CurrentUser, LocalMachine };

// Stand-in for the registry: each hive is an INI file whose sections are key paths
// ("Software\Microsoft\...", compared case-insensitively) and whose entries are named values, stored
// as "dword:" plus eight hex digits or "sz:" plus the string bytes. The current-user hive is created
// on the first write; the machine hive is written only when its file exists and is writable (as
// without administrative rights, a write to it fails otherwise).
class Registry {
public:
    // "registry_user.ini" and "registry_machine.ini" in UserConfigFolder().
    Registry();
    Registry(std::filesystem::path currentUserFile, std::filesystem::path localMachineFile);

    // Nothing when the value is missing or of the other type.
    std::optional<std::uint32_t> ReadDword(Hive hive, std::string_view keyPath, std::string_view name) const;
    std::optional<std::string> ReadString(Hive hive, std::string_view keyPath, std::string_view name) const;

    // False when the hive cannot be written; the key is created when missing.
    bool WriteDword(Hive hive, std::string_view keyPath, std::string_view name, std::uint32_t value);
    bool WriteString(Hive hive, std::string_view keyPath, std::string_view name, std::string_view value);

    // The version the machine hive answers for "svcVersion" and "Version" of
    // "Software\Microsoft\Internet Explorer" when its file holds none: the application registers the
    // Chromium version of its embedded browser at start. Empty (the default) answers nothing.
    static void SetInstalledBrowserVersion(std::string version);

private:
    const std::filesystem::path& FileOf(Hive hive) const;
    std::optional<std::string> ReadRaw(Hive hive, std::string_view keyPath, std::string_view name) const;
    bool WriteRaw(Hive hive, std::string_view keyPath, std::string_view name, std::string_view raw);

    std::filesystem::path currentUserFile_;
    std::filesystem::path localMachineFile_;
};

} // namespace platform

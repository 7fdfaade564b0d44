#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An initialisation file with the semantics of the Windows profile functions: "[section]" lines
// followed by "key=value" lines. Section and key names compare case-insensitively (ASCII letters
// only; Shift-JIS trail bytes are never folded); names and values are read trimmed of blanks. Bytes
// are kept as they are (Shift-JIS text stays Shift-JIS). Every call sees the file as it is on disk (a
// copy is kept between calls while the file is unchanged, see SettingsFileCache) and every write updates
// one key in place and writes the whole file atomically with CR LF line ends; other
// sections, unknown keys, comments and line order are kept. A missing file reads as defaults and is
// created by the first write. Writes that would break the line format (a line break or NUL anywhere,
// "=" in a key, "]" in a section name, an empty name) are refused and change nothing.
class IniFile {
public:
    explicit IniFile(std::filesystem::path file);

    const std::filesystem::path& FileName() const { return file_; }

    bool ValueExists(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x" or "$"; anything else, an empty value
    // or a number out of range gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // An integer other than 0 is true; a value that is no integer gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // False when the value was refused or the file could not be written (the file is then unchanged).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    // Writes "1" or "0".
    bool WriteBool(std::string_view section, std::string_view key, bool value);

private:
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    std::filesystem::path file_;
};

// True when two section or key names are the same name for the profile functions.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

} // namespace platform

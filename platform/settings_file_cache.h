#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The bytes of the settings files, kept by absolute path so that a start reads each file once however
// many values it asks for. Before a kept copy is used the file's identity, size and times are checked
// (no read), so a file another program replaced or edited is read again; a copy read within moments of
// the file's last change is not kept, as a second change in the same clock tick could not be told.
class SettingsFileCache {
  public:
    // The file's bytes: "" for a missing file, nothing for one that exists but cannot be read.
    using Reader = std::function<std::optional<std::string>(const std::filesystem::path&)>;
    static std::optional<std::string> Read(const std::filesystem::path& file, const Reader& read);
    // Keeps the bytes just written to the file.
    static void Remember(const std::filesystem::path& file, const std::string& bytes);
};

} // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// The maker's description of one release, signed as a whole: its number and, for every file, the path
// relative to the program folder ("/" between folders), the size and the SHA-256. As text:
//   release 275
//   <sha-256 in lower-case hex> <size> <path>
// one line each, ended by LF. The signature of the exact bytes travels beside it.
inline constexpr char kManifestName[] = "release.manifest";
inline constexpr char kManifestSignatureName[] = "release.manifest.sig";

struct ManifestEntry {
    std::string path;
    std::uint64_t size = 0;
    std::string sha256;
};

struct ReleaseManifest {
    int release = 0;
    std::vector<ManifestEntry> files;

    // The entry of a file relative to the program folder; nullptr when the release has no such file.
    const ManifestEntry* find(const std::filesystem::path& relativePath) const;
};

// Nothing when the text is not a manifest of the form above.
std::optional<ReleaseManifest> ParseReleaseManifest(std::string_view text);

// True when the bytes are those the entry describes.
bool BytesMatch(const ManifestEntry& entry, std::string_view bytes);

} // namespace updater

/*
 * Reads the installed manifest and its signature from the program folder, checks the signature
 * with the given key, and only then parses the text. The other functions build on that result.
 */
#include "updater/installed_release.h"

#include "platform/data_file.h"
#include "updater/origin_check.h"
#include "updater/release_manifest.h"

#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace updater {

std::optional<ReleaseManifest> VerifiedInstalledManifest(const fs::path& programFolder,
                                                         std::string_view publicKeyBase64) {
    std::optional<std::string> text = platform::ReadWholeFile(programFolder / kManifestName);
    std::optional<std::string> signature = platform::ReadWholeFile(programFolder / kManifestSignatureName);
    // A missing file and a bad signature both give nothing, so callers cannot tell them apart.
    if (!text || !signature || !SignatureValid(*text, *signature, publicKeyBase64))
        return std::nullopt;
    return ParseReleaseManifest(*text);
}

std::optional<int> VerifiedInstalledRelease(const fs::path& programFolder, std::string_view publicKeyBase64) {
    std::optional<ReleaseManifest> manifest = VerifiedInstalledManifest(programFolder, publicKeyBase64);
    return manifest ? std::optional<int>(manifest->release) : std::nullopt;
}

bool FileMatchesManifest(const ReleaseManifest& manifest, const fs::path& programFolder,
                         const fs::path& relativePath) {
    const ManifestEntry* entry = manifest.find(relativePath);
    if (entry == nullptr)
        return false;
    std::optional<std::string> bytes = platform::ReadWholeFile(programFolder / relativePath);
    // The file is read whole and compared with BytesMatch. A file the manifest does not name gives
    // false without being read.
    return bytes && BytesMatch(*entry, *bytes);
}

bool InstalledFileIsReleased(const fs::path& programFolder, const fs::path& relativePath,
                             std::string_view publicKeyBase64) {
    // The manifest is read and verified again on each call.
    std::optional<ReleaseManifest> manifest = VerifiedInstalledManifest(programFolder, publicKeyBase64);
    return manifest && FileMatchesManifest(*manifest, programFolder, relativePath);
}

} // namespace updater

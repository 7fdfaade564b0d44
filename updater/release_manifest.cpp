/*
 * Parses the signed manifest text into a release number and file entries, and checks downloaded
 * bytes against an entry. Parsing is all or nothing: one bad line rejects the whole manifest. find
 * and BytesMatch work on the parsed entries and compare paths and hashes exactly.
 */
#include "updater/release_manifest.h"

#include "platform/digest_hex.h"

#include <charconv>

namespace updater {
namespace {

constexpr char kReleasePrefix[] = "release ";
constexpr std::size_t kSha256HexLength = 64;

// The whole text must be the number. A blank, a leading '+', trailing text or an overflow gives
// nothing. For example, "12x" stops early at the 'x' and is rejected.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsLowerHex(std::string_view text) {
    return text.size() == kSha256HexLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// "<sha-256> <size> <path>"; the path is the rest of the line and may hold blanks.
std::optional<ManifestEntry> ParseEntry(std::string_view line) {
    // The hash ends at the first blank and the size at the second; everything after that is the
    // path. For example, "<hash> 12 my file.txt" gives the path "my file.txt".
    std::size_t hashEnd = line.find(' ');
    if (hashEnd == std::string_view::npos)
        return std::nullopt;
    std::size_t sizeEnd = line.find(' ', hashEnd + 1);
    if (sizeEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view hash = line.substr(0, hashEnd);
    std::optional<std::uint64_t> size = ParseNumber<std::uint64_t>(line.substr(hashEnd + 1, sizeEnd - hashEnd - 1));
    std::string_view path = line.substr(sizeEnd + 1);
    if (!IsLowerHex(hash) || !size || path.empty())
        return std::nullopt;
    return ManifestEntry{std::string(path), *size, std::string(hash)};
}

} // namespace

// A linear scan with an exact, case-sensitive match on the "/"-separated form.
const ManifestEntry* ReleaseManifest::find(const std::filesystem::path& relativePath) const {
    const std::string wanted = relativePath.generic_string();
    for (const ManifestEntry& entry : files) {
        if (entry.path == wanted)
            return &entry;
    }
    return nullptr;
}

std::optional<ReleaseManifest> ParseReleaseManifest(std::string_view text) {
    // A final LF is required, so every line, the last one included, ends in '\n' and find below
    // never returns npos.
    if (!text.ends_with('\n'))
        return std::nullopt;
    ReleaseManifest manifest;
    bool first = true;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            std::optional<int> release =
                line.starts_with(kReleasePrefix) ? ParseNumber<int>(line.substr(sizeof kReleasePrefix - 1))
                                                 : std::nullopt;
            // "release 0" and negative releases are rejected, so a parsed manifest always has a
            // release of 1 or more.
            if (!release || *release <= 0)
                return std::nullopt;
            manifest.release = *release;
            first = false;
            continue;
        }
        // A blank line has no blank to split on, so it fails here and rejects the manifest. A
        // manifest with only its release line parses with no files.
        std::optional<ManifestEntry> entry = ParseEntry(line);
        if (!entry)
            return std::nullopt;
        manifest.files.push_back(std::move(*entry));
    }
    return manifest;
}

bool BytesMatch(const ManifestEntry& entry, std::string_view bytes) {
    // The size is compared first, so bytes of the wrong length are rejected without hashing them.
    return bytes.size() == entry.size && platform::Sha256Hex(bytes) == entry.sha256;
}

} // namespace updater

#include "updater/offered_release.h"

#include "platform/net/http_client.h"
#include "updater/origin_check.h"
#include "updater/program_names.h"
#include "updater/update_list.h"
#include "updater/update_work_folder.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace updater {
namespace {

// The path as the list would name it, with letters in lower case: FAT tells no case apart.
std::optional<std::string> FoldedPath(const ManifestEntry& entry) {
    std::optional<std::filesystem::path> path = SafeRelativePath(entry.path);
    if (!path)
        return std::nullopt;
    std::string folded = path->generic_string();
    std::ranges::transform(folded, folded.begin(), [](unsigned char c) { return std::tolower(c); });
    return folded;
}

// The first of the manifest's files that cannot stand beside the others: named as a folder on the way
// to another file, or as another file but for letter case.
std::optional<std::string> CollidingFile(const ReleaseManifest& manifest) {
    std::set<std::string> folders;
    for (const ManifestEntry& entry : manifest.files) {
        const std::string path = FoldedPath(entry).value_or("");
        for (std::size_t slash = path.find('/'); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            folders.insert(path.substr(0, slash));
    }
    std::set<std::string> files;
    for (const ManifestEntry& entry : manifest.files) {
        std::optional<std::string> path = FoldedPath(entry);
        if (path && (folders.contains(*path) || !files.insert(*path).second))
            return ListedFileName(entry.path);
    }
    return std::nullopt;
}

// The first of the manifest's files that is the update's own, as the list would name it.
std::optional<std::string> UpdatesOwnFile(const ReleaseManifest& manifest) {
    for (const ManifestEntry& entry : manifest.files) {
        std::optional<std::filesystem::path> path = SafeRelativePath(entry.path);
        if (path && IsUpdatesOwnPath(path->generic_string()))
            return ListedFileName(entry.path);
    }
    return std::nullopt;
}

} // namespace

OfferedRelease FetchOfferedRelease(platform::HttpClient& http, std::string_view baseAddress,
                                   std::string_view publicKeyBase64) {
    OfferedRelease offered;
    platform::HttpResponse text =
        http.get(FileAddress(baseAddress, kManifestName), platform::AnswerKind::Feed);
    // A wait given up (its window closes) asks for nothing more.
    platform::HttpResponse signature;
    if (!text.abandoned)
        signature = http.get(FileAddress(baseAddress, kManifestSignatureName), platform::AnswerKind::Feed);
    if (!text.ok() || !signature.ok()) {
        offered.failure = UpdateFailureKind::ServerUnreachable;
        offered.abandoned = text.abandoned || signature.abandoned;
        return offered;
    }
    std::optional<ReleaseManifest> manifest = SignatureValid(text.body, signature.body, publicKeyBase64)
                                                  ? ParseReleaseManifest(text.body)
                                                  : std::nullopt;
    if (!manifest) {
        offered.failure = UpdateFailureKind::ReleaseNotVerified;
        return offered;
    }
    offered.manifest = std::move(*manifest);
    offered.text = std::move(text.body);
    offered.signature = std::move(signature.body);
    return offered;
}

std::optional<UpdateFailure> CheckOfferedRelease(const ReleaseManifest& offered, int listBuild,
                                                 int installedRelease) {
    if (std::optional<std::string> own = UpdatesOwnFile(offered))
        return FailureOf(UpdateFailureKind::ReleaseNamesUpdateFile, *own);
    for (const char* program : {kMainProgramFile, kUpdaterFile}) {
        if (!offered.find(program))
            return FailureOf(UpdateFailureKind::ReleaseLacksProgram, program);
    }
    if (std::optional<std::string> colliding = CollidingFile(offered))
        return FailureOf(UpdateFailureKind::ReleasePathsCollide, *colliding);
    if (listBuild != offered.release)
        return FailureOf(UpdateFailureKind::ListBuildDisagrees);
    if (offered.release == installedRelease)
        return FailureOf(UpdateFailureKind::NothingToDo);
    if (offered.release < installedRelease)
        return FailureOf(UpdateFailureKind::OlderRelease);
    return std::nullopt;
}

} // namespace updater

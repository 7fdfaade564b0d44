#include "updater/offered_release.h"

#include "platform/http_client.h"
#include "updater/origin_check.h"
#include "updater/program_names.h"
#include "updater/update_list.h"
#include "updater/update_work_folder.h"

namespace updater {
namespace {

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
    platform::HttpResponse signature =
        http.get(FileAddress(baseAddress, kManifestSignatureName), platform::AnswerKind::Feed);
    if (!text.ok() || !signature.ok()) {
        offered.failure = UpdateFailureKind::ServerUnreachable;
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
    if (listBuild != offered.release)
        return FailureOf(UpdateFailureKind::ListBuildDisagrees);
    if (offered.release == installedRelease)
        return FailureOf(UpdateFailureKind::NothingToDo);
    if (offered.release < installedRelease)
        return FailureOf(UpdateFailureKind::OlderRelease);
    return std::nullopt;
}

} // namespace updater

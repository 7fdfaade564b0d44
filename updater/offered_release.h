#pragma once

#include "updater/release_manifest.h"
#include "updater/update_failure.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class HttpClient;
}

namespace updater {

// The signed manifest of the release that the server offers beside its list.
struct OfferedRelease {
    // Why there is none to go by: the server did not give it, or it does not carry the maker's
    // signature; nothing when the rest holds it.
    std::optional<UpdateFailureKind> failure;
    // The client's wait hook gave the wait up: the failure says only that nothing came.
    bool abandoned = false;
    ReleaseManifest manifest;
    std::string text;
    std::string signature;
};

// Fetches "release.manifest" and "release.manifest.sig" from the base address and checks the
// signature with the key.
OfferedRelease FetchOfferedRelease(platform::HttpClient& http, std::string_view baseAddress,
                                   std::string_view publicKeyBase64);

// Whether the signed release may be installed over the installed one, judged before any of its files
// is fetched: it holds both programs and none of the update's own files, no file of it takes the name
// of another or of a folder on the way to another (letter case not counting), the build on the list's
// first line is its release, and it is newer than the installed one. Nothing when it may.
std::optional<UpdateFailure> CheckOfferedRelease(const ReleaseManifest& offered, int listBuild,
                                                 int installedRelease);

} // namespace updater

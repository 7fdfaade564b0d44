/*
 * Decides whether the post-update notice is due, whether this folder can take updates, and whether
 * the build offered on the update list is worth offering, then starts the updater. Every decision
 * but the notice checks the installed release against the service's public key before anything
 * else.
 */
#include "mainwindow/update_check.h"

#include "platform/process_start.h"
#include "updater/installed_release.h"
#include "updater/offered_release.h"
#include "updater/origin_check.h"

namespace mainwindow {

// For example, VER 273 with blogs under build 274 gives true, while VER 0, VER 274 or no blog list
// give false.
bool UpdateNoticeDue(int lastCheckedBuild, bool blogListExists) {
    return lastCheckedBuild != 0 && blogListExists && lastCheckedBuild != kBuildNumber;
}

// makerServer carries no closing "/", so appending "/up/" gives a single slash.
std::string UpdateBaseAddress(const appdata::ServiceSettings& services) {
    return services.makerServer + "/up/";
}

// The key is checked first, so a malformed key reports NoPublicKey even when the installed release
// would fail too.
std::optional<updater::UpdateFailureKind> UpdateImpossibility(const std::filesystem::path& programFolder,
                                                              const appdata::ServiceSettings& services) {
    if (!updater::PublicKeyWellFormed(services.updatePublicKey))
        return updater::UpdateFailureKind::NoPublicKey;
    if (!updater::VerifiedInstalledRelease(programFolder, services.updatePublicKey))
        return updater::UpdateFailureKind::InstalledReleaseNotVerified;
    return std::nullopt;
}

// An unverified installed release gives Impossible before anything is fetched. A failed fetch or a
// failed check both count as Worthy, so that the updater runs and says why; only a check that
// passes gives Unworthy.
ReleaseOffer JudgeOfferedRelease(platform::HttpClient& http, const std::filesystem::path& programFolder,
                                 const appdata::ServiceSettings& services, int listBuild) {
    std::optional<int> installed = updater::VerifiedInstalledRelease(programFolder, services.updatePublicKey);
    if (!installed)
        return ReleaseOffer::Impossible;
    updater::OfferedRelease offered =
        updater::FetchOfferedRelease(http, UpdateBaseAddress(services), services.updatePublicKey);
    if (offered.abandoned)
        return ReleaseOffer::GivenUp;
    return offered.failure || !updater::CheckOfferedRelease(offered.manifest, listBuild, *installed)
               ? ReleaseOffer::Worthy
               : ReleaseOffer::Unworthy;
}

// The updater runs from the program folder with that folder as its working directory, and it gets
// the base address and kMainProgramArgument.
bool StartUpdater(const std::filesystem::path& programFolder, const appdata::ServiceSettings& services) {
    if (!updater::InstalledFileIsReleased(programFolder, kUpdaterProgram, services.updatePublicKey))
        return false;
    return platform::StartProcess(programFolder / kUpdaterProgram,
                                  {UpdateBaseAddress(services), kMainProgramArgument}, programFolder);
}

} // namespace mainwindow

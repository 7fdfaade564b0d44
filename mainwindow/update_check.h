#pragma once

#include "appdata/service_settings.h"
#include "updater/update_failure.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class HttpClient;
}

namespace mainwindow {

// The build number of this program; "Ver 2.74" on the version label.
inline constexpr int kBuildNumber = 274;
inline constexpr char kUsageLogPath[] = "/hozon/uselog.php";
inline constexpr char kUpdateListName[] = "uplist.html";
// The updater, and the main program as the updater is told to start it, relative to the program folder.
inline constexpr char kUpdaterProgram[] = "Brevolt";
inline constexpr char kMainProgramArgument[] = "./Quorvel";

// The notice after an update is due when an earlier start of another build ran the check (VER set)
// and the user has blogs (a fresh installation has neither).
bool UpdateNoticeDue(int lastCheckedBuild, bool blogListExists);

// "<maker server>/up/"
std::string UpdateBaseAddress(const appdata::ServiceSettings& services);

// What the signed release beside the update list makes of the build the list offers.
enum class ReleaseOffer {
    // Offered: also when the signed release beside the list cannot be read, so that the updater says
    // why.
    Worthy,
    // The updater would install nothing over the installed release: the list's build is not that
    // release, it is not newer, or it could not be installed at all.
    Unworthy,
    // The updater would refuse any update here: there is no usable key, or the installed release
    // does not verify with it. UpdateImpossibility tells why.
    Impossible,
    // The wait for the signed release was given up (the window closes): nothing is to be told.
    GivenUp,
};

// Why the updater could install no update in this folder: no usable release key, or an installed
// release that the key does not verify; nothing when it could.
std::optional<updater::UpdateFailureKind> UpdateImpossibility(const std::filesystem::path& programFolder,
                                                              const appdata::ServiceSettings& services);

ReleaseOffer JudgeOfferedRelease(platform::HttpClient& http, const std::filesystem::path& programFolder,
                                 const appdata::ServiceSettings& services, int listBuild);

// Starts the updater with the base address and the main program, once the installed release shows it
// is the maker's. False when the check or the start failed.
bool StartUpdater(const std::filesystem::path& programFolder, const appdata::ServiceSettings& services);

} // namespace mainwindow

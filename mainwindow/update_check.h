#pragma once

#include "appdata/service_settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The newest build that the update list offers: its first line as a decimal number, 0 when that line
// is not one; nothing when the list has no line.
std::optional<int> NewestBuild(std::string_view updateList);

// "<maker server>/up/"
std::string UpdateBaseAddress(const appdata::ServiceSettings& services);

// Starts the updater with the base address and the main program, once the installed release shows it
// is the maker's. False when the check or the start failed.
bool StartUpdater(const std::filesystem::path& programFolder, const appdata::ServiceSettings& services);

} // namespace mainwindow

#include "mainwindow/update_check.h"

#include "platform/process_start.h"
#include "updater/installed_release.h"
#include "updater/update_list.h"

#include <charconv>

namespace mainwindow {

bool UpdateNoticeDue(int lastCheckedBuild, bool blogListExists) {
    return lastCheckedBuild != 0 && blogListExists && lastCheckedBuild != kBuildNumber;
}

std::optional<int> NewestBuild(std::string_view updateList) {
    std::vector<std::string> lines = updater::SplitUpdateListLines(updateList);
    if (lines.empty())
        return std::nullopt;
    std::string first = updater::TrimUpdateLine(lines.front());
    int build = 0;
    auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), build);
    if (error != std::errc() || end != first.data() + first.size())
        return 0;
    return build;
}

std::string UpdateBaseAddress(const appdata::ServiceSettings& services) {
    return services.makerServer + "/up/";
}

bool StartUpdater(const std::filesystem::path& programFolder, const appdata::ServiceSettings& services) {
    if (!updater::InstalledFileIsReleased(programFolder, kUpdaterProgram, services.updatePublicKey))
        return false;
    return platform::StartProcess(programFolder / kUpdaterProgram,
                                  {UpdateBaseAddress(services), kMainProgramArgument}, programFolder);
}

} // namespace mainwindow

/*
 * Reads the browser version from the registry, preferring svcVersion and falling back to Version.
 */
#include "textutil/ie_version.h"

#include "platform/registry.h"

#include <string_view>

namespace {

constexpr std::string_view kInternetExplorerKey = "Software\\Microsoft\\Internet Explorer";

// Empty text also counts as blank, so an unreadable svcVersion, which becomes "", falls through to
// Version.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

std::string GetIEVersion(const platform::Registry& registry) {
    using platform::Hive;
    std::string serviceVersion =
        registry.ReadString(Hive::LocalMachine, kInternetExplorerKey, "svcVersion").value_or("");
    if (!IsBlank(serviceVersion))
        return serviceVersion;
    return registry.ReadString(Hive::LocalMachine, kInternetExplorerKey, "Version").value_or("");
}

// Reads through a default-constructed platform::Registry.
std::string GetIEVersion() {
    return GetIEVersion(platform::Registry());
}

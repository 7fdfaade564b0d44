#include "app/start_up.h"

#include "platform/registry.h"
#include "textutil/ie_version.h"

namespace mainwindow {

int ApplyBrowserEmulation(platform::Registry& registry) {
    const EmulationValues values = EmulationForMajorVersion(IEMajorVersion(GetIEVersion(registry)));
    return WriteBrowserEmulation(values, [&registry](RegistryHive hive, std::string_view key,
                                                     std::string_view name, std::uint32_t value) {
        const platform::Hive target =
            hive == RegistryHive::CurrentUser ? platform::Hive::CurrentUser : platform::Hive::LocalMachine;
        return registry.WriteDword(target, key, name, value);
    });
}

} // namespace mainwindow

/*
 * Start-up helpers for the main program. One maps the installed browser version to emulation
 * values and writes each value through the registry wrapper, choosing the hive per value. The
 * other warms the font and image-format caches on a helper thread while the shared browser profile
 * is made.
 */
#include "app/start_up.h"

#include "platform/browser/browser_profile.h"
#include "platform/registry.h"
#include "textutil/ie_version.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

#include <thread>

namespace app {

int ApplyBrowserEmulation(platform::Registry& registry) {
    const browsing::EmulationValues values =
        browsing::EmulationForMajorVersion(browsing::IEMajorVersion(GetIEVersion(registry)));
    return browsing::WriteBrowserEmulation(values, [&registry](browsing::RegistryHive hive,
                                                               std::string_view key, std::string_view name,
                                                               std::uint32_t value) {
        const platform::Hive target = hive == browsing::RegistryHive::CurrentUser
                                          ? platform::Hive::CurrentUser
                                          : platform::Hive::LocalMachine;
        return registry.WriteDword(target, key, name, value);
    });
}

void StartBrowserEngine() {
    // The jthread joins when it leaves scope, so this returns only after both the warm-up and the
    // profile creation have finished.
    const std::jthread warmUp([] {
        QFontDatabase::families();
        QImageReader::supportedImageFormats();
    });
    platform::browser::SharedProfile();
}

} // namespace app

/*
 * Turns a browser version text into the emulation values to write and makes the registry writes
 * through a writer the caller supplies. IEMajorVersion reads the major number,
 * EmulationForMajorVersion maps it to a level and document-mode pair, and WriteBrowserEmulation
 * tries all four writes and answers the level for intIEMode.
 */
#include "browsing/browser_emulation.h"

#include "textutil/trim.h"

#include <charconv>

int intIEMode = 0;

namespace browsing {

int IEMajorVersion(std::string_view versionText) {
    const std::size_t dot = versionText.find('.');
    // "11.0" gives "11"; "11" with no dot gives an empty part and so the fallback 7.
    std::string_view major = dot == std::string_view::npos ? std::string_view() : versionText.substr(0, dot);
    major = TrimBlankOrControl(major);
    // A leading "+" is dropped here because std::from_chars does not accept one.
    if (!major.empty() && major.front() == '+')
        major.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), value);
    // "abc.1", "1x.0" or a number too large for int (result_out_of_range) all give 7.
    if (major.empty() || error != std::errc() || end != major.data() + major.size())
        return 7;
    return value;
}

// Example: 12 gives 11000/110000, 9 gives 9000/90000, and 7 or anything below gives 8000/80000.
EmulationValues EmulationForMajorVersion(int major) {
    if (major >= 11)
        return {11000, 110000};
    if (major == 10)
        return {10000, 100000};
    if (major == 9)
        return {9000, 90000};
    return {8000, 80000};
}

int WriteBrowserEmulation(const EmulationValues& values, const DwordWriter& write) {
    struct Attempt {
        RegistryHive hive;
        std::string_view key;
        std::uint32_t value;
    };
    const Attempt attempts[] = {
        {RegistryHive::CurrentUser, kBrowserEmulationKey, values.level},
        {RegistryHive::LocalMachine, kBrowserEmulationKey, values.level},
        {RegistryHive::CurrentUser, kDocumentCompatibleModeKey, values.documentMode},
        {RegistryHive::LocalMachine, kDocumentCompatibleModeKey, values.documentMode},
    };
    // A failed write does not stop the loop; any single success sets the answer to the level.
    int mode = 0;
    for (const Attempt& attempt : attempts) {
        if (write(attempt.hive, attempt.key, kEmulationValueName, attempt.value))
            mode = static_cast<int>(values.level);
    }
    return mode;
}

} // namespace browsing

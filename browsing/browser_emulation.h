#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The emulation level the embedded browser last got at start-up (8000, 9000, 10000 or 11000), 0 while
// no registry write of this start succeeded. Read by ReCreateBrowser.
extern int intIEMode;

namespace browsing {

struct EmulationValues {
    std::uint32_t level = 0;        // FEATURE_BROWSER_EMULATION
    std::uint32_t documentMode = 0; // FEATURE_DOCUMENT_COMPATIBLE_MODE
};

enum class RegistryHive { CurrentUser, LocalMachine };

inline constexpr std::string_view kBrowserEmulationKey =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
inline constexpr std::string_view kDocumentCompatibleModeKey =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_DOCUMENT_COMPATIBLE_MODE";
// The shipped program file's name; stays the same when the file is renamed.
inline constexpr std::string_view kEmulationValueName = "Quorvel.exe";

// The major version of a version text: the part before the first "." (empty when there is none),
// trimmed of blanks, read as a decimal integer; 7 when that is not a number.
int IEMajorVersion(std::string_view versionText);

EmulationValues EmulationForMajorVersion(int major);

// Writes one DWORD value; answers whether the write succeeded.
using DwordWriter =
    std::function<bool(RegistryHive, std::string_view key, std::string_view valueName, std::uint32_t)>;

// Makes the four writes in their fixed order, each its own attempt; answers the level when at least one
// write succeeded, else 0 (the value intIEMode takes).
int WriteBrowserEmulation(const EmulationValues& values, const DwordWriter& write);

} // namespace browsing

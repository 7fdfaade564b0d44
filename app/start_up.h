#pragma once

#include "browsing/browser_emulation.h"

namespace platform {
class Registry;
}

namespace app {

// The program's name for the single-instance lock and the application title.
inline constexpr char kInstanceName[] = "EX_Quorvel";

// Writes the browser emulation values for the installed browser version to the registry stand-in and
// answers the level that intIEMode takes (0 when every write failed).
int ApplyBrowserEmulation(platform::Registry& registry);

} // namespace app

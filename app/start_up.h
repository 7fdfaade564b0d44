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

// Starts the web engine, which spends most of its start waiting for its helper processes, and meanwhile
// loads on a thread of its own the font database and the image format plugins (both thread-safe),
// which the first layout and the first paint of the windows would otherwise wait for.
void StartBrowserEngine();

} // namespace app

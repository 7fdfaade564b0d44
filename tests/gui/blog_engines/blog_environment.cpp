#include <cstdlib>
#include <unistd.h>

namespace {

// Set before the application starts unless the caller chose otherwise: no display, and Chromium
// without its sandbox as root and without a GPU.
const bool kEnvironmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu", 0);
    return true;
}();

} // namespace

#include <cstdlib>
#include <unistd.h>

namespace {

// Set before the application starts, unless the caller chose otherwise: test discovery runs the
// executable without ctest's environment, so it needs the offscreen platform here, and Chromium
// (the main window's browser) runs without its sandbox as root and without a GPU.
const bool kEnvironmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu", 0);
    return true;
}();

} // namespace

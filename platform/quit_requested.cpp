#include "platform/quit_requested.h"

namespace platform {
namespace {

// Only the user-interface thread sets and reads it.
bool quitRequested = false;

} // namespace

bool QuitRequested() {
    return quitRequested;
}

void SetQuitRequested(bool requested) {
    quitRequested = requested;
}

} // namespace platform

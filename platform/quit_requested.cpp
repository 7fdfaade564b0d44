/*
 * Counts live QuitHold objects and parks a quit while any exists; the last hold's end runs it, and
 * clearing the quit flag discards it.
 */
#include "platform/quit_requested.h"

#include <utility>

namespace platform {
namespace {

// Only the user-interface thread sets and reads them.
bool quitRequested = false;
int holds = 0;
std::function<void()> heldQuit;

} // namespace

bool QuitRequested() {
    return quitRequested;
}

void SetQuitRequested(bool requested) {
    quitRequested = requested;
    if (!requested)
        heldQuit = nullptr;
}

QuitHold::QuitHold() {
    ++holds;
}

QuitHold::~QuitHold() {
    if (--holds > 0 || !heldQuit)
        return;
    // Emptied before the call, so the parked quit runs only once.
    std::exchange(heldQuit, nullptr)();
}

void QuitWhenUnheld(std::function<void()> quit) {
    if (holds > 0)
        heldQuit = std::move(quit);
    else
        quit();
}

} // namespace platform

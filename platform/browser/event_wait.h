#pragma once

#include <functional>

namespace platform::browser {

// Runs a local event loop until `done` holds, testing it each time the loop has handled what was
// pending and is about to sleep, so whatever event handler makes it true (a page signal, a timer, a
// button) ends the wait without polling. A non-negative `realTimeoutMs` bounds the wait. Returns done().
bool RunEventsUntil(const std::function<bool()>& done, int realTimeoutMs = -1);

} // namespace platform::browser

#pragma once

// The two ways to run one prepared libcurl transfer to its end, its deadline or its abandonment: a
// blocking loop for threads without an event loop of their own, and the Qt event loop of the calling
// thread, which every nested loop (a modal dialog, a message box) keeps driving.

#include "platform/net/transfer_clock.h"

#include <curl/curl.h>

#include <chrono>
#include <functional>

namespace platform {

// Asked about every 50 ms while the transfer waits; true gives the transfer up.
using TransferWaitHook = std::function<bool()>;

inline constexpr std::chrono::milliseconds kWaitHookInterval{50};

struct TransferEnd {
    CURLcode result = CURLE_OK;
    bool abandoned = false;
    // The clock ran out before the answer was whole.
    bool overdue = false;
};

// Polls the client's own multi handle, calling the hook between polls.
TransferEnd RunBlocking(CURLM* multi, CURL* easy, const TransferWaitHook& hook, const TransferClock& clock);

// Waits in a local event loop on the thread's event dispatcher. An answer that has come is read before
// the clock is judged, and once the answer is whole nothing more is judged.
TransferEnd RunOnEventLoop(CURL* easy, const TransferWaitHook& hook, const TransferClock& clock);

// True when the current thread is the one that runs the application's event loop.
bool OnEventLoopThread();

} // namespace platform

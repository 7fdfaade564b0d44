#pragma once

#include "platform/net/http_client.h"

#include <functional>

// The wait hook of an HTTP client that the user-interface thread uses: while a request waits for its
// answer, the windows process their pending events (they repaint, take input and hear a quit signal).
// The request is given up as soon as the program is asked to quit (QuitRequested) or stopRequested,
// when given, answers true.
namespace platform {

HttpClient::WaitHook ProcessEventsWhileWaiting(std::function<bool()> stopRequested = {});

} // namespace platform

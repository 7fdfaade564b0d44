#pragma once

#include "platform/net/http_client.h"

#include <cstdint>
#include <functional>

// The wait hooks of the HTTP clients that the user-interface thread uses: while a request waits for
// its answer, the windows process their pending events (they repaint, take input and hear a quit
// signal).
namespace platform {

// The request is given up as soon as the program is asked to quit (QuitRequested) or stopRequested,
// when given, answers true.
HttpClient::WaitHook ProcessEventsWhileWaiting(std::function<bool()> stopRequested = {});

// For a request the server may act on as soon as it holds it (a tweet): no stop gives it up, so that
// its answer tells what the server did. A quit gives it quitGraceMs of real time more (a hang
// time-out, HangTimeoutMs), counted from the first wait that hears the quit, then gives it up.
HttpClient::WaitHook ProcessEventsAwaitingAnswer(std::uint32_t quitGraceMs);

} // namespace platform

#pragma once

#include "platform/net/http_settings.h"

#include <string>
#include <thread>

// The warm-up page that a window fetches when it is created, on a thread of its own, so that the
// window neither waits for it nor for a portal that does not answer. The answer and any failure are
// ignored. The request gives up at its own short deadline, and at once when the object goes.
class WarmUpRequest {
public:
    // Nothing is fetched when the address is empty. settings: the window's client's, whose read
    // time-out gives way to the short deadline.
    WarmUpRequest(std::string address, platform::HttpSettings settings);
    WarmUpRequest(const WarmUpRequest&) = delete;
    WarmUpRequest& operator=(const WarmUpRequest&) = delete;

private:
    std::jthread thread_;
};

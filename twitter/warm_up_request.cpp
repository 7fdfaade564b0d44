/*
 * Runs one warm-up fetch on a jthread. The client's wait hook polls the thread's stop token, so
 * destroying the object requests a stop and the fetch gives up.
 */
#include "twitter/warm_up_request.h"

#include "platform/net/http_client.h"

#include <chrono>

namespace {

constexpr std::chrono::seconds kWarmUpDeadline{5};

void Fetch(const std::stop_token& stop, const std::string& address, platform::HttpSettings settings) {
    // The short deadline replaces the window's own read time-out.
    settings.readTimeout = kWarmUpDeadline;
    platform::HttpClient client(std::move(settings));
    client.setWaitHook([&stop] { return stop.stop_requested(); });
    client.get(address);
}

} // namespace

WarmUpRequest::WarmUpRequest(std::string address, platform::HttpSettings settings) {
    if (!address.empty())
        thread_ = std::jthread(Fetch, std::move(address), std::move(settings));
}

/*
 * Runs one easy handle to its end on a multi handle the caller owns, blocking the calling thread.
 * It alternates curl_multi_perform with curl_multi_poll, asks the wait hook every
 * kWaitHookInterval whether to give up, and stops once the transfer clock reports overdue. The
 * easy handle is added on entry and removed on every way out. Its result comes from the multi's
 * done message, and otherwise stays CURLE_FAILED_INIT after a failed perform.
 */
#include "platform/net/transfer_run.h"

#include <algorithm>

namespace platform {
namespace {

// The poll cap used when no hook is set, so the clock is still judged at least this often.
constexpr std::chrono::milliseconds kLongestPoll{200};

// Drains every queued message so none is left on the multi for a later transfer; fallback stands
// when no done message names this easy handle.
CURLcode DoneResult(CURLM* multi, CURL* easy, CURLcode fallback) {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            fallback = message->data.result;
    }
    return fallback;
}

} // namespace

TransferEnd RunBlocking(CURLM* multi, CURL* easy, const TransferWaitHook& hook, const TransferClock& clock) {
    using Clock = std::chrono::steady_clock;
    TransferEnd end;
    auto nextHookCall = Clock::now() + kWaitHookInterval;
    curl_multi_add_handle(multi, easy);
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            end.result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0)
            break;
        if (hook && Clock::now() >= nextHookCall) {
            end.abandoned = hook();
            if (end.abandoned)
                break;
            nextHookCall = Clock::now() + kWaitHookInterval;
            // What came while the hook ran is read before the clock is judged.
            continue;
        }
        if (clock.overdue()) {
            end.overdue = true;
            break;
        }
        // The sleep lasts until the next hook call, or 200 ms without a hook, and never past the
        // clock's overdue point. A negative wait becomes 0, and the added millisecond keeps the
        // poll from waking a hair before the moment it waits for and spinning.
        auto wait =
            hook ? std::chrono::ceil<std::chrono::milliseconds>(nextHookCall - Clock::now()) : kLongestPoll;
        wait = std::max(std::min(wait, clock.untilOverdue()), std::chrono::milliseconds(0)) +
               std::chrono::milliseconds(1);
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
    // Read after the loop, so a transfer that finished in the last perform keeps its own code
    // rather than the fallback.
    end.result = DoneResult(multi, easy, end.result);
    curl_multi_remove_handle(multi, easy);
    return end;
}

} // namespace platform

/*
 * Tracks a transfer's whole deadline and, when a silence bound is given, the time since the last
 * byte, reporting whichever runs out first.
 */
#include "platform/net/transfer_clock.h"

#include <algorithm>

namespace platform {

TransferClock::TransferClock(std::chrono::milliseconds whole,
                             std::optional<std::chrono::milliseconds> silence)
    : deadline_(Clock::now() + whole), silence_(silence), lastHeard_(Clock::now()) {}

void TransferClock::heard() {
    lastHeard_ = Clock::now();
}

TransferClock::Clock::time_point TransferClock::next() const {
    return silence_ ? std::min(deadline_, lastHeard_ + *silence_) : deadline_;
}

bool TransferClock::overdue() const {
    return Clock::now() >= next();
}

std::chrono::milliseconds TransferClock::untilOverdue() const {
    // Rounded up, so 0.4 ms left reads as 1 ms rather than 0, and a caller waiting that long does
    // not wake before overdue() holds.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next() - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

} // namespace platform

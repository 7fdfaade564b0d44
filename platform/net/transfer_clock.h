#pragma once

// When a transfer has waited too long: its whole answer has a deadline and, when a silence bound is
// given, so has every silence of the server (a byte either way ends a silence).

#include <chrono>
#include <optional>

namespace platform {

class TransferClock {
  public:
    using Clock = std::chrono::steady_clock;

    TransferClock(std::chrono::milliseconds whole, std::optional<std::chrono::milliseconds> silence);

    // A byte came from the server or went to it.
    void heard();
    bool overdue() const;
    // How long from now until overdue() may next hold; zero once it does.
    std::chrono::milliseconds untilOverdue() const;

  private:
    Clock::time_point next() const;

    Clock::time_point deadline_;
    std::optional<std::chrono::milliseconds> silence_;
    Clock::time_point lastHeard_;
};

} // namespace platform

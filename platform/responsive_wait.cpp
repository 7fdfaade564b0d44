#include "platform/responsive_wait.h"

#include "platform/clock.h"
#include "platform/quit_requested.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

HttpClient::WaitHook ProcessEventsWhileWaiting(std::function<bool()> stopRequested) {
    return [stopRequested = std::move(stopRequested)] {
        QCoreApplication::processEvents();
        return QuitRequested() || (stopRequested && stopRequested());
    };
}

HttpClient::WaitHook ProcessEventsAwaitingAnswer(std::uint32_t quitGraceMs) {
    using Clock = std::chrono::steady_clock;
    // Shared by every copy of the hook, so a client made anew within the same wait keeps the deadline.
    auto giveUpAt = std::make_shared<std::optional<Clock::time_point>>();
    return [quitGraceMs, giveUpAt] {
        QCoreApplication::processEvents();
        if (!QuitRequested())
            return false;
        const Clock::time_point now = Clock::now();
        if (!*giveUpAt)
            *giveUpAt = now + std::chrono::milliseconds(HangTimeoutMs(quitGraceMs));
        return now >= **giveUpAt;
    };
}

} // namespace platform

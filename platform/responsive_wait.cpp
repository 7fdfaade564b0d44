#include "platform/responsive_wait.h"

#include "platform/quit_requested.h"

#include <QCoreApplication>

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

HttpClient::WaitHook ProcessEventsAwaitingAnswer(std::chrono::milliseconds quitGrace) {
    using Clock = std::chrono::steady_clock;
    // Shared by every copy of the hook, so a client made anew within the same wait keeps the count.
    auto quitHeardAt = std::make_shared<std::optional<Clock::time_point>>();
    return [quitGrace, quitHeardAt] {
        QCoreApplication::processEvents();
        if (!QuitRequested())
            return false;
        const Clock::time_point now = Clock::now();
        if (!*quitHeardAt)
            *quitHeardAt = now;
        return now - **quitHeardAt >= quitGrace;
    };
}

} // namespace platform

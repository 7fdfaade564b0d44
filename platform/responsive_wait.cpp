#include "platform/responsive_wait.h"

#include "platform/quit_requested.h"

#include <QCoreApplication>

#include <utility>

namespace platform {

HttpClient::WaitHook ProcessEventsWhileWaiting(std::function<bool()> stopRequested) {
    return [stopRequested = std::move(stopRequested)] {
        QCoreApplication::processEvents();
        return QuitRequested() || (stopRequested && stopRequested());
    };
}

} // namespace platform

/*
 * Runs a nested QEventLoop until a caller's predicate holds, testing it on each aboutToBlock of
 * the thread's event dispatcher, with an optional single-shot timer ending the loop early.
 */
#include "platform/browser/event_wait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

namespace platform::browser {

bool RunEventsUntil(const std::function<bool()>& done, int realTimeoutMs) {
    // An already true condition returns without entering a loop.
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    if (realTimeoutMs >= 0) {
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(realTimeoutMs);
    }
    const QMetaObject::Connection test = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&loop, &done] {
            if (done())
                loop.quit();
        });
    loop.exec();
    // The lambda captures locals by reference, so it must not outlive this call.
    QObject::disconnect(test);
    return done();
}

} // namespace platform::browser

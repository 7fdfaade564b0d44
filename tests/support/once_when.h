#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Runs `act` once, as soon as `ready` holds, checking every 2 ms while the code under test waits and
// pumps events. The timer belongs to `parent`; it is inactive once `act` has run.
inline QTimer* OnceWhen(QObject* parent, std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer(parent);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return;
        timer->stop();
        act();
    });
    timer->start(2);
    return timer;
}

// A watchdog's test: every wait before keeps the watchdog's real length, and once `ready` holds (the
// page it bounds is being held) the running watchdog restarts with a fifth of a second.
inline QTimer* ShortenWatchdogWhen(QObject* parent, QTimer* watchdog, std::function<bool()> ready) {
    return OnceWhen(parent, std::move(ready), [watchdog] { watchdog->setInterval(200); });
}

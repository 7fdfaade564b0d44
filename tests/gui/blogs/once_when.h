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

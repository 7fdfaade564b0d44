#include "browsing/watchdog_hold.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

WatchdogHold::WatchdogHold(QTimer* watchdog, QObject* parent) : QObject(parent), m_watchdog(watchdog) {}

void WatchdogHold::start(QWidget* window) {
    guard(window);
    restoreInterval();
    m_watchdog->start();
}

void WatchdogHold::stop() {
    m_watchdog->stop();
    restoreInterval();
}

// A watchdog resumed after a hold runs with the time it had left; the next wait gets its whole length.
void WatchdogHold::restoreInterval() {
    m_heldMs.reset();
    if (m_fullMs)
        m_watchdog->setInterval(*m_fullMs);
    m_fullMs.reset();
}

bool WatchdogHold::running() const {
    return m_heldMs.has_value() || m_watchdog->isActive();
}

void WatchdogHold::guard(QWidget* window) {
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool WatchdogHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowBlocked && m_watchdog->isActive()) {
        m_heldMs = std::max(m_watchdog->remainingTime(), 0);
        m_watchdog->stop();
    } else if (watched == m_window && event->type() == QEvent::WindowUnblocked && m_heldMs) {
        const int left = *m_heldMs;
        m_heldMs.reset();
        if (!m_fullMs)
            m_fullMs = m_watchdog->interval();
        m_watchdog->start(left);
    }
    return QObject::eventFilter(watched, event);
}

#include "browsing/watchdog_hold.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

WatchdogHold::WatchdogHold(QTimer* watchdog, QObject* parent) : QObject(parent), m_watchdog(watchdog) {}

void WatchdogHold::start(QWidget* window) {
    // A wait that runs inside a dialog's loop has a window blocked all along: the next dialog blocks
    // that dialog instead.
    guard(window, QApplication::activeModalWidget());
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

void WatchdogHold::guard(QWidget* window, QWidget* modal) {
    filterGuarded(false);
    m_window = window;
    m_modal = modal != window ? modal : nullptr;
    filterGuarded(true);
}

void WatchdogHold::filterGuarded(bool install) {
    for (QWidget* guarded : {m_window.data(), m_modal.data()}) {
        if (!guarded)
            continue;
        if (install)
            guarded->installEventFilter(this);
        else
            guarded->removeEventFilter(this);
    }
}

bool WatchdogHold::eventFilter(QObject* watched, QEvent* event) {
    const bool guarded = watched == m_window || watched == m_modal;
    if (guarded && event->type() == QEvent::WindowBlocked && m_watchdog->isActive()) {
        m_heldMs = std::max(m_watchdog->remainingTime(), 0);
        m_watchdog->stop();
    } else if (guarded && event->type() == QEvent::WindowUnblocked && m_heldMs) {
        const int left = *m_heldMs;
        m_heldMs.reset();
        if (!m_fullMs)
            m_fullMs = m_watchdog->interval();
        m_watchdog->start(left);
    }
    return QObject::eventFilter(watched, event);
}

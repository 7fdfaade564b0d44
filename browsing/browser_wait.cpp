/*
 * Runs the Qt event loop until a browser operation ends: its signal flag, a watchdog time-out, a
 * stop or quit request, or a navigate error. An event counts only while attached and only when its
 * load serial is at or after the serial taken at Arm, so late events from an earlier load are
 * ignored. The watchdog runs through a WatchdogHold tied to the browser window; SetTimerTimeout
 * starts and stops it and TimerTimeoutTimer sets the time-out flag. Connect must be given each new
 * browser before a wait.
 */
#include "browsing/browser_wait.h"

#include "browsing/watchdog_hold.h"

#include "platform/browser/browser_error.h"
#include "platform/browser/element_walk.h"
#include "platform/browser/event_wait.h"
#include "platform/browser/web_browser.h"
#include "platform/clock.h"
#include "platform/quit_requested.h"
#include "textutil/toolstd.h"

#include <QCoreApplication>
#include <QTimer>

using platform::browser::WebBrowser;

TBrowserWait::TBrowserWait(Flags flags, Handlers handlers, QObject* parent)
    : QObject(parent), m_flags(flags), m_handlers(std::move(handlers)), m_watchdog(new QTimer(this)),
      m_hold(new WatchdogHold(m_watchdog, this)) {
    m_watchdog->setObjectName(QStringLiteral("TimerTimeout"));
    // Single-shot: one start gives at most one time-out, and TimerTimeoutTimer does not restart
    // it.
    m_watchdog->setSingleShot(true);
    m_watchdog->setInterval(platform::HangTimeoutMs(kTimeoutMs));
}

void TBrowserWait::SetTimerTimeout(bool On) {
    // A running watchdog is not restarted, so a second On keeps the first deadline.
    if (On && !m_hold->running())
        m_hold->start(m_browser ? m_browser->window() : nullptr);
    else if (!On)
        m_hold->stop();
}

void TBrowserWait::TimerTimeoutTimer() {
    m_hold->stop();
    m_flags.timeOut = true;
}

void TBrowserWait::Connect(WebBrowser* browser) {
    m_browser = browser;
    // A new browser starts with nothing attached; attachments made for the old one do not carry
    // over.
    for (bool& attached : m_attached)
        attached = false;
    connect(browser, &WebBrowser::navigateComplete, this, [this](quint64 serial, const QUrl& url) {
        if (Counts(Event::NavigateComplete, serial))
            m_handlers.navigateComplete(url);
    });
    connect(browser, &WebBrowser::documentComplete, this, [this](quint64 serial, const QUrl& url) {
        if (Counts(Event::DocumentComplete, serial))
            m_handlers.documentComplete(url);
    });
    connect(browser, &WebBrowser::downloadComplete, this, [this](quint64 serial) {
        if (Counts(Event::DownloadComplete, serial))
            m_handlers.downloadComplete();
    });
    connect(browser, &WebBrowser::navigateError, this, [this](quint64 serial, const QUrl&) {
        // A navigate error from the armed load fails the wait whether or not any event is
        // attached.
        if (serial >= m_arm)
            m_failed = true;
    });
}

void TBrowserWait::Attach(Event event) {
    m_attached[static_cast<int>(event)] = true;
    Arm();
}

void TBrowserWait::Detach(Event event) {
    m_attached[static_cast<int>(event)] = false;
}

bool TBrowserWait::Attached(Event event) const {
    return m_attached[static_cast<int>(event)];
}

void TBrowserWait::Arm() {
    // Takes the serial the next load will get and clears the failure; each Attach re-arms this
    // way.
    m_arm = m_browser->nextLoadSerial();
    m_failed = false;
}

bool TBrowserWait::Counts(Event event, quint64 serial) const {
    return m_attached[static_cast<int>(event)] && serial >= m_arm;
}

bool TBrowserWait::StopRequested() const {
    // The stop flag is optional; without one only a quit request counts.
    return (m_flags.stop && *m_flags.stop) || platform::QuitRequested();
}

bool TBrowserWait::Stopped() const {
    return m_flags.timeOut || StopRequested() || m_failed;
}

void TBrowserWait::Pause(std::uint32_t ms) {
    platform::browser::RunEventsUntil([this] { return StopRequested(); }, platform::RealMs(ms));
}

void TBrowserWait::Await(const bool& signal) {
    // A signal already set ends the wait without processing events; a stop already set after one pass.
    if (signal)
        return;
    // An already stopped wait gets one pass of events instead of a loop that would end at once.
    if (Stopped())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        platform::browser::RunEventsUntil([this, &signal] { return signal || Stopped(); });
}

bool TBrowserWait::AwaitAndSettle(const bool& signal, const std::function<void()>& onEnd) {
    Await(signal);
    onEnd();
    SetTimerTimeout(false);
    if (Stopped())
        return false;
    // The settle pause ends early on a stop or quit request but still answers true.
    Pause(kSettleMs);
    return true;
}

bool TBrowserWait::RefreshAndWait() {
    // Given up already: the page is not loaded again for nobody.
    if (StopRequested())
        return false;
    // Both flags are cleared before the refresh so the wait cannot end on stale values.
    m_flags.dlComp = false;
    m_flags.timeOut = false;
    Attach(Event::DownloadComplete);
    SetTimerTimeout(true);
    try {
        m_browser->refresh();
    } catch (const platform::browser::BrowserError&) {
        Detach(Event::DownloadComplete);
        SetTimerTimeout(false);
        return false;
    }
    return AwaitAndSettle(m_flags.dlComp, [this] { Detach(Event::DownloadComplete); });
}

bool TBrowserWait::ActAndWait(const platform::browser::ElementQuery& query, const std::function<void()>& arm,
                              const std::function<void()>& disarm, const std::function<void()>& onEnd) {
    // The flags are saved so that a walk that finds nothing leaves them exactly as they were
    // before arm cleared them.
    const bool navComp = m_flags.navComp;
    const bool timeOut = m_flags.timeOut;
    arm();
    platform::browser::ElementWalkResult result;
    try {
        result = platform::browser::RunElementWalk(*m_browser, query);
    } catch (...) {
        disarm();
        SetTimerTimeout(false);
        throw;
    }
    if (!result.acted) {
        disarm();
        SetTimerTimeout(false);
        m_flags.navComp = navComp;
        m_flags.timeOut = timeOut;
        return false;
    }
    // Waits on navComp, so a click that causes no navigation ends only by time-out or stop.
    return AwaitAndSettle(m_flags.navComp, onEnd);
}

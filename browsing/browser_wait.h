#pragma once

#include <QObject>
#include <QUrl>

#include <cstdint>
#include <functional>

class QTimer;
class WatchdogHold;

namespace platform::browser {
class WebBrowser;
struct ElementQuery;
} // namespace platform::browser

// The wait protocol that both browser windows follow: the 60-second watchdog, which completion
// events are attached, and the wait itself, a local event loop that the page's signals, the watchdog
// and the stop flag end. The window keeps its own flags; this class sets and reads them through the
// references it is given. Only loads started since the last Attach or Arm count, and a load that fails
// ends the wait at once with False. A quit request (platform::QuitRequested) counts as the stop flag,
// so the program ends without waiting out a page or a pause.
class TBrowserWait : public QObject {
    Q_OBJECT

  public:
    static constexpr std::uint32_t kTimeoutMs = 60000;
    static constexpr std::uint32_t kSettleMs = 3000;
    static constexpr std::uint32_t kNoWaitClickPauseMs = 1000;

    enum class Event { NavigateComplete, DocumentComplete, DownloadComplete };

    struct Flags {
        bool& timeOut;
        bool& navComp;
        bool& dlComp;
        const bool* stop; // null: the window has no stop flag
    };
    // The window's handlers, called for an attached event of a load that counts.
    struct Handlers {
        std::function<void(const QUrl&)> navigateComplete;
        std::function<void(const QUrl&)> documentComplete;
        std::function<void()> downloadComplete;
    };

    TBrowserWait(Flags flags, Handlers handlers, QObject* parent);

    QTimer* Watchdog() const { return m_watchdog; }
    // Switching on a running watchdog keeps its count. The watchdog does not count while a modal
    // dialog blocks the browser's window.
    void SetTimerTimeout(bool On);
    void TimerTimeoutTimer();
    // The window's stop flag or a quit request.
    bool StopRequested() const;
    // A pause of ms program milliseconds with the window's events processed; the stop flag ends it.
    void Pause(std::uint32_t ms);

    // Takes the events of a (new) browser; every handler is detached.
    void Connect(platform::browser::WebBrowser* browser);
    void Attach(Event event);
    void Detach(Event event);
    bool Attached(Event event) const;
    // From now on only loads started later count, for the events already attached.
    void Arm();

    // Waits until `signal`, the watchdog, the stop flag or a failed load; calls `onEnd` (the
    // detaching), switches the watchdog off, and on success pauses the settling time (which the stop
    // flag ends early).
    bool AwaitAndSettle(const bool& signal, const std::function<void()>& onEnd);
    // A refresh of the shown page, waited for on download-complete and settled as above; none while the
    // stop flag is set.
    bool RefreshAndWait();
    // The same without the result and the pause: an engine's own post.
    void Await(const bool& signal);
    // A click or value that may navigate: `arm` (flags cleared, watchdog on, handler attached or
    // armed) before the one call that acts, then AwaitAndSettle on flgNavComp with `onEnd`. When
    // nothing matches, `disarm` runs, the watchdog goes off, the flags are put back and the result is
    // False; an error of the browser passes to the caller after `disarm` and the watchdog.
    bool ActAndWait(const platform::browser::ElementQuery& query, const std::function<void()>& arm,
                    const std::function<void()>& disarm, const std::function<void()>& onEnd);

  private:
    bool Stopped() const;
    bool Counts(Event event, quint64 serial) const;

    Flags m_flags;
    Handlers m_handlers;
    QTimer* m_watchdog;
    WatchdogHold* m_hold;
    platform::browser::WebBrowser* m_browser = nullptr;
    quint64 m_arm = 0;
    bool m_failed = false;
    bool m_attached[3] = {false, false, false};
};

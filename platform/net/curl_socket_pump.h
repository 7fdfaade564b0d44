#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>

class QSocketNotifier;

namespace platform {

// Drives a libcurl multi handle from the Qt event loop: socket notifiers for the sockets curl watches
// and a timer for its time-outs, so a transfer costs nothing while it waits on the network. After each
// step `progressed` runs, where the owner reads the finished transfers.
class CurlSocketPump : public QObject {
    Q_OBJECT

  public:
    CurlSocketPump(void* multi, std::function<void()> progressed, QObject* parent = nullptr);
    ~CurlSocketPump() override;

    // Called by curl: a socket to watch for `what` (CURL_POLL_*), and the time-out to wait for.
    void socketChanged(int socket, int what);
    void timerChanged(long timeoutMs);

  private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    void watch(int socket, int what);
    void forget(int socket);
    void act(int socket, int events);

    void* m_multi;
    std::function<void()> m_progressed;
    QTimer m_timer;
    std::map<int, Watch> m_watches;
};

} // namespace platform

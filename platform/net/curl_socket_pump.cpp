/*
 * Installs itself as a multi handle's socket and timer callbacks and turns curl's requests into Qt
 * socket notifiers, kept per socket, plus a single-shot QTimer. A notifier's activation, or the
 * timer's expiry with CURL_SOCKET_TIMEOUT, calls curl_multi_socket_action and then the progressed
 * callback, where finished transfers are read. The destructor unsets the socket and timer
 * callbacks, so curl no longer calls into a destroyed pump.
 */
#include "platform/net/curl_socket_pump.h"

#include <QSocketNotifier>

#include <curl/curl.h>

namespace platform {
namespace {

QSocketNotifier* Notifier(int socket, QSocketNotifier::Type type, QObject* parent) {
    return new QSocketNotifier(static_cast<qintptr>(socket), type, parent);
}

// Disabled first so no pending activation fires, deleted later because it may be the notifier
// whose signal is running, and nulled so that watch() makes a fresh one.
void Drop(QSocketNotifier*& notifier) {
    if (!notifier)
        return;
    // It may be the one whose signal is being handled.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

// Returning 0 tells curl the callback succeeded.
int OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlSocketPump*>(self)->socketChanged(socket, what);
    return 0;
}

int OnTimer(CURLM*, long timeoutMs, void* self) {
    static_cast<CurlSocketPump*>(self)->timerChanged(timeoutMs);
    return 0;
}

} // namespace

CurlSocketPump::CurlSocketPump(void* multi, std::function<void()> progressed, QObject* parent)
    : QObject(parent), m_multi(multi), m_progressed(std::move(progressed)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    auto* handle = static_cast<CURLM*>(m_multi);
    curl_multi_setopt(handle, CURLMOPT_SOCKETFUNCTION, &OnSocket);
    curl_multi_setopt(handle, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(handle, CURLMOPT_TIMERFUNCTION, &OnTimer);
    curl_multi_setopt(handle, CURLMOPT_TIMERDATA, this);
}

CurlSocketPump::~CurlSocketPump() {
    auto* handle = static_cast<CURLM*>(m_multi);
    curl_multi_setopt(handle, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(handle, CURLMOPT_TIMERFUNCTION, nullptr);
}

void CurlSocketPump::socketChanged(int socket, int what) {
    if (what == CURL_POLL_REMOVE)
        forget(socket);
    else
        watch(socket, what);
}

void CurlSocketPump::timerChanged(long timeoutMs) {
    // A negative time-out means curl wants no timer; 0 makes the timer fire on the next pass of
    // the event loop.
    if (timeoutMs < 0)
        m_timer.stop();
    else
        m_timer.start(static_cast<int>(timeoutMs));
}

void CurlSocketPump::watch(int socket, int what) {
    // operator[] creates an empty Watch the first time a socket is seen.
    Watch& w = m_watches[socket];
    // CURL_POLL_INOUT wants both directions; a change to CURL_POLL_IN drops an existing write
    // notifier, and CURL_POLL_OUT drops the read one.
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w.read) {
        w.read = Notifier(socket, QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this, [this, socket] { act(socket, CURL_CSELECT_IN); });
    } else if (!wantRead) {
        Drop(w.read);
    }
    if (wantWrite && !w.write) {
        w.write = Notifier(socket, QSocketNotifier::Write, this);
        connect(w.write, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_OUT); });
    } else if (!wantWrite) {
        Drop(w.write);
    }
}

void CurlSocketPump::forget(int socket) {
    const auto found = m_watches.find(socket);
    if (found == m_watches.end())
        return;
    Drop(found->second.read);
    Drop(found->second.write);
    m_watches.erase(found);
}

void CurlSocketPump::act(int socket, int events) {
    int running = 0;
    // The running count is not used here: completions are read in progressed through the multi's
    // messages.
    curl_multi_socket_action(static_cast<CURLM*>(m_multi), static_cast<curl_socket_t>(socket), events,
                             &running);
    m_progressed();
}

} // namespace platform

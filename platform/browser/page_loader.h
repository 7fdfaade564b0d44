#pragma once

#include "platform/browser/page_request.h"

#include <QObject>

#include <cstddef>
#include <memory>

namespace platform::browser {

class CookieJar;
class CurlSocketPump;

// Loads one main-frame page at a time through a libcurl multi handle that the event loop drives
// (socket notifiers and curl's own timer), so every wait that processes events drives it. Follows
// redirects itself so that the cookies of each hop go through the shared jar (too many hops, a loop
// among them, or a hop to another scheme than http/https end the load with a transport error); sends
// the program's user agent; uses no proxy.
class PageLoader : public QObject {
    Q_OBJECT

public:
    // The largest page taken; a larger one ends the load with a transport error.
    static constexpr std::size_t kPageSizeBound = std::size_t{64} * 1024 * 1024;

    explicit PageLoader(CookieJar& jar, QObject* parent = nullptr);
    ~PageLoader() override;

    // Starts `request`, dropping a load still running.
    void start(const PageRequest& request);
    void cancel();
    bool busy() const;

signals:
    void finished(const platform::browser::PageResponse& response);

private:
    struct Transfer;

    void launch();
    void takeFinished();
    void complete(int curlCode);
    // Starts the next hop; otherwise the reason the chain ends in an error.
    QString followRedirect(const QByteArray& location);

    CookieJar& m_jar;
    void* m_multi = nullptr;
    std::unique_ptr<Transfer> m_transfer;
    CurlSocketPump* m_pump = nullptr;
};

} // namespace platform::browser

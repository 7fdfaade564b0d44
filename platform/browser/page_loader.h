#pragma once

#include "platform/browser/page_request.h"

#include <QObject>

#include <cstddef>
#include <memory>

namespace platform {
class CookieJar;
class CurlSocketPump;
}

namespace platform::browser {

class ChromiumCookieMirror;

// Loads one main-frame page at a time through a libcurl multi handle that the event loop drives
// (socket notifiers and curl's own timer), so every wait that processes events drives it. Follows
// redirects itself (too many hops, a loop among them, a hop to another scheme than http/https, or a
// post's body that would go from https to http end the load with a transport error), all within one
// deadline for the whole navigation; each hop sends the Referer the request's policy gives from the one
// before, a redirect's Referrer-Policy changing the policy; sends the program's user agent; uses no proxy.
// libcurl sends and takes the cookies of every hop through the jar (a load that a page on another site
// started only those Chromium would send); after each answer the mirror passes the changes to Chromium.
class PageLoader : public QObject {
    Q_OBJECT

  public:
    // The largest page taken; a larger one ends the load with a transport error.
    static constexpr std::size_t kPageSizeBound = std::size_t{64} * 1024 * 1024;

    PageLoader(platform::CookieJar& jar, ChromiumCookieMirror& mirror, QObject* parent = nullptr);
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

    platform::CookieJar& m_jar;
    ChromiumCookieMirror& m_mirror;
    void* m_multi = nullptr;
    std::unique_ptr<Transfer> m_transfer;
    CurlSocketPump* m_pump = nullptr;
};

} // namespace platform::browser

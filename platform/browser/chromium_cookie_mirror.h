#pragma once

#include "platform/net/cookie_jar.h"

#include <QObject>

#include <vector>

class QNetworkCookie;
class QWebEngineCookieStore;

namespace platform::browser {

// Keeps the cookie jar of our own page loads and Chromium's cookie store in step both ways, so that
// sub-resources and page scripts see the cookies our requests received and our next load sends those
// Chromium received or a script set. Chromium's additions and removals go into the jar at once; what
// our loads changed in the jar goes to Chromium when a load tells so. Nothing Chromium reports is sent
// back to it, so a mirrored cookie coming back as added ends there.
class ChromiumCookieMirror : public QObject {
    Q_OBJECT

  public:
    // Copies every cookie of `jar` into `store` and follows the store from now on.
    ChromiumCookieMirror(platform::CookieJar& jar, QWebEngineCookieStore* store, QObject* parent = nullptr);

    // Sets in Chromium the cookies our loads added or changed in the jar since the last call and
    // deletes there those they dropped.
    void copyJarChangesToChromium();

  private:
    void onChromiumCookieAdded(const QNetworkCookie& cookie);
    void onChromiumCookieRemoved(const QNetworkCookie& cookie);
    // Records `cookie` as what both sides hold now; with `held` false, as what neither holds.
    void noteInStep(const platform::Cookie& cookie, bool held);

    platform::CookieJar& m_jar;
    QWebEngineCookieStore* m_store;
    // The jar's cookies as Chromium holds them too.
    std::vector<platform::Cookie> m_inStep;
};

} // namespace platform::browser

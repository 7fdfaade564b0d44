#include "platform/browser/cookie_jar.h"

#include <QDateTime>
#include <QWebEngineCookieStore>

namespace platform::browser {

CookieJar::CookieJar(QObject* parent) : QNetworkCookieJar(parent) {}

void CookieJar::keepInStepWith(QWebEngineCookieStore* store) {
    m_store = store;
    for (const QNetworkCookie& cookie : allCookies())
        m_store->setCookie(cookie);
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &CookieJar::onChromiumCookieAdded);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &CookieJar::onChromiumCookieRemoved);
}

QByteArray CookieJar::cookieHeaderFor(const QUrl& url) const {
    QByteArray header;
    for (const QNetworkCookie& cookie : cookiesForUrl(url)) {
        if (!header.isEmpty())
            header += "; ";
        header += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    }
    return header;
}

void CookieJar::takeSetCookieHeaders(const QList<QByteArray>& values, const QUrl& url) {
    for (const QByteArray& value : values) {
        for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(value)) {
            // The jar checks domain and path against the address; only what it accepts goes on to Chromium.
            if (setCookiesFromUrl({cookie}, url) && m_store)
                m_store->setCookie(cookie, url);
        }
    }
}

void CookieJar::onChromiumCookieAdded(const QNetworkCookie& cookie) {
    if (!cookie.isSessionCookie() && cookie.expirationDate() < QDateTime::currentDateTimeUtc())
        deleteCookie(cookie);
    else
        insertCookie(cookie);
}

void CookieJar::onChromiumCookieRemoved(const QNetworkCookie& cookie) {
    // Chromium reports the old cookie when a new value replaces it; keep the newer value we already hold.
    for (const QNetworkCookie& held : allCookies()) {
        if (held.hasSameIdentifier(cookie) && held.value() == cookie.value()) {
            deleteCookie(held);
            return;
        }
    }
}

} // namespace platform::browser

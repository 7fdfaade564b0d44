#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

class QWebEngineCookieStore;

namespace platform::browser {

// The program's one cookie store for main-frame loads, kept in step both ways with Chromium's store so
// that sub-resources and page scripts see the cookies our own requests received and the other way round.
class CookieJar : public QNetworkCookieJar {
    Q_OBJECT

public:
    explicit CookieJar(QObject* parent = nullptr);

    // Mirrors this jar into `store` from now on and takes every cookie Chromium sets.
    void keepInStepWith(QWebEngineCookieStore* store);

    // The value of a Cookie request header for `url`; empty when no cookie applies.
    QByteArray cookieHeaderFor(const QUrl& url) const;

    // Takes the Set-Cookie header values of one response from `url`.
    void takeSetCookieHeaders(const QList<QByteArray>& values, const QUrl& url);

    QList<QNetworkCookie> all() const { return allCookies(); }

private:
    void onChromiumCookieAdded(const QNetworkCookie& cookie);
    void onChromiumCookieRemoved(const QNetworkCookie& cookie);

    QWebEngineCookieStore* m_store = nullptr;
};

} // namespace platform::browser

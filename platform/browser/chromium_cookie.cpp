/*
 * Converts cookies between our jar's form and the QNetworkCookie form that Chromium's store takes
 * and reports, and compares two cookies of the jar. In both directions a leading dot on the domain
 * stands for includeSubdomains, and SameSite maps one to one, with Unset matching Qt's Default. A
 * session cookie carries no expiration date on the Qt side.
 */
#include "platform/browser/chromium_cookie.h"

#include <QDateTime>

namespace platform::browser {
namespace {

// Unset falls through to Qt's Default, which writes no SameSite attribute.
QNetworkCookie::SameSite ToChromiumSameSite(platform::SameSite sameSite) {
    switch (sameSite) {
    case platform::SameSite::None:
        return QNetworkCookie::SameSite::None;
    case platform::SameSite::Lax:
        return QNetworkCookie::SameSite::Lax;
    case platform::SameSite::Strict:
        return QNetworkCookie::SameSite::Strict;
    case platform::SameSite::Unset:
        break;
    }
    return QNetworkCookie::SameSite::Default;
}

// Default, a cookie without the attribute, comes back as Unset, so a round trip keeps each of the
// four values.
platform::SameSite FromChromiumSameSite(QNetworkCookie::SameSite sameSite) {
    switch (sameSite) {
    case QNetworkCookie::SameSite::None:
        return platform::SameSite::None;
    case QNetworkCookie::SameSite::Lax:
        return platform::SameSite::Lax;
    case QNetworkCookie::SameSite::Strict:
        return platform::SameSite::Strict;
    case QNetworkCookie::SameSite::Default:
        break;
    }
    return platform::SameSite::Unset;
}

} // namespace

QNetworkCookie ToChromiumCookie(const platform::Cookie& cookie) {
    QNetworkCookie converted(QByteArray::fromStdString(cookie.name), QByteArray::fromStdString(cookie.value));
    // A host-only cookie gets no domain here; the host reaches Chromium through
    // ChromiumCookieOrigin instead. With subdomains, domain "example.com" becomes ".example.com".
    if (cookie.includeSubdomains)
        converted.setDomain(QLatin1Char('.') + QString::fromStdString(cookie.domain));
    converted.setPath(QString::fromStdString(cookie.path));
    converted.setSecure(cookie.secure);
    converted.setHttpOnly(cookie.httpOnly);
    converted.setSameSitePolicy(ToChromiumSameSite(cookie.sameSite));
    // An expires of zero marks a session cookie, so no expiration date is set.
    if (cookie.expires != 0)
        converted.setExpirationDate(QDateTime::fromSecsSinceEpoch(cookie.expires, Qt::UTC));
    return converted;
}

QUrl ChromiumCookieOrigin(const platform::Cookie& cookie) {
    QUrl origin;
    // Chromium takes a secure cookie only from a secure address.
    origin.setScheme(cookie.secure ? QStringLiteral("https") : QStringLiteral("http"));
    origin.setHost(QString::fromStdString(cookie.domain));
    origin.setPath(QString::fromStdString(cookie.path));
    return origin;
}

platform::Cookie FromChromiumCookie(const QNetworkCookie& cookie) {
    platform::Cookie converted;
    const QString domain = cookie.domain();
    // The leading dot is the only mark of includeSubdomains: ".example.com" gives domain
    // "example.com" with subdomains, while "example.com" gives the host alone.
    converted.includeSubdomains = domain.startsWith(QLatin1Char('.'));
    converted.domain = (converted.includeSubdomains ? domain.mid(1) : domain).toStdString();
    // An empty path leaves the Cookie's default path in place.
    if (!cookie.path().isEmpty())
        converted.path = cookie.path().toStdString();
    converted.secure = cookie.isSecure();
    converted.httpOnly = cookie.isHttpOnly();
    converted.sameSite = FromChromiumSameSite(cookie.sameSitePolicy());
    // For a session cookie, expires keeps the Cookie's default.
    if (!cookie.isSessionCookie())
        converted.expires = cookie.expirationDate().toSecsSinceEpoch();
    converted.name = cookie.name().toStdString();
    converted.value = cookie.value().toStdString();
    return converted;
}

// Value, flags and expiry do not count, so two cookies that differ only there are one cookie to
// replace.
bool SameCookieIdentity(const platform::Cookie& a, const platform::Cookie& b) {
    return a.name == b.name && platform::SameDomainName(a.domain, b.domain) &&
           a.includeSubdomains == b.includeSubdomains && a.path == b.path;
}

bool SameCookieInEveryField(const platform::Cookie& a, const platform::Cookie& b) {
    return SameCookieIdentity(a, b) && a.value == b.value && a.secure == b.secure && a.httpOnly == b.httpOnly &&
           a.expires == b.expires && a.sameSite == b.sameSite;
}

} // namespace platform::browser

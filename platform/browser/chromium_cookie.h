#pragma once

#include "platform/net/cookie_jar.h"

#include <QNetworkCookie>
#include <QUrl>

namespace platform::browser {

// A cookie of our jar as Chromium's store takes it: a cookie for every host under its domain carries
// the domain with a leading dot; a host's own cookie carries none and is known by its origin.
QNetworkCookie ToChromiumCookie(const platform::Cookie& cookie);

// The address Chromium's store checks the cookie against.
QUrl ChromiumCookieOrigin(const platform::Cookie& cookie);

// A cookie Chromium's store reports, as our jar keeps it.
platform::Cookie FromChromiumCookie(const QNetworkCookie& cookie);

// Name, domain (with or without its subdomains, in any case) and path: what a newer cookie replaces.
bool SameCookieIdentity(const platform::Cookie& a, const platform::Cookie& b);

// The same cookie with the same value and attributes: nothing to copy from one store to another.
bool SameCookieInEveryField(const platform::Cookie& a, const platform::Cookie& b);

} // namespace platform::browser

/*
 * Checks how the program's Cookie converts to and from the QNetworkCookie form Chromium uses. Each
 * case goes to Chromium's form, where its domain, session state and origin are checked. It then
 * comes back after its domain is set as Chromium would report it, and every field must match the
 * original. A second test checks that cookie identity and field-by-field equality ignore case in
 * the domain only.
 */
#include "platform/browser/chromium_cookie.h"

#include <gtest/gtest.h>

using platform::Cookie;
using platform::browser::ChromiumCookieOrigin;
using platform::browser::FromChromiumCookie;
using platform::browser::ToChromiumCookie;

namespace {

// Path "/admin", name "sid" and value "v1" are fixed, so every expected origin ends in /admin and
// the round trip checks those three fields against constants.
Cookie MakeCookie(const std::string& domain, bool subdomains, bool secure, bool httpOnly,
                  std::int64_t expires, platform::SameSite sameSite = platform::SameSite::Unset) {
    Cookie cookie;
    cookie.domain = domain;
    cookie.includeSubdomains = subdomains;
    cookie.path = "/admin";
    cookie.secure = secure;
    cookie.httpOnly = httpOnly;
    cookie.expires = expires;
    cookie.name = "sid";
    cookie.value = "v1";
    cookie.sameSite = sameSite;
    return cookie;
}

} // namespace

// Every field, SameSite too, survives the way to Chromium's form and back; only a domain cookie carries
// a domain there, and a secure one is given a secure origin.
TEST(ChromiumCookie, FieldsSurviveTheWayThereAndBack) {
    const struct Case {
        Cookie cookie;
        QString chromiumDomain;
        QString origin;
    } cases[] = {
        {MakeCookie("blog.localhost", false, false, false, 0), QString(),
         QStringLiteral("http://blog.localhost/admin")},
        {MakeCookie("blog.localhost", true, false, true, 1900000000), QStringLiteral(".blog.localhost"),
         QStringLiteral("http://blog.localhost/admin")},
        {MakeCookie("www.blog.localhost", false, true, true, 1900000000), QString(),
         QStringLiteral("https://www.blog.localhost/admin")},
        {MakeCookie("blog.localhost", false, false, false, 0, platform::SameSite::Strict), QString(),
         QStringLiteral("http://blog.localhost/admin")},
        {MakeCookie("blog.localhost", false, false, false, 0, platform::SameSite::Lax), QString(),
         QStringLiteral("http://blog.localhost/admin")},
        {MakeCookie("www.blog.localhost", false, true, false, 0, platform::SameSite::None), QString(),
         QStringLiteral("https://www.blog.localhost/admin")},
    };
    for (const Case& c : cases) {
        const QNetworkCookie there = ToChromiumCookie(c.cookie);
        EXPECT_EQ(there.domain(), c.chromiumDomain) << c.cookie.domain;
        // An expiry of 0 means a session cookie; the 1900000000 cases must come out persistent.
        EXPECT_EQ(there.isSessionCookie(), c.cookie.expires == 0) << c.cookie.domain;
        EXPECT_EQ(ChromiumCookieOrigin(c.cookie).toString(), c.origin);

        // Chromium names a host's own cookie by its host.
        QNetworkCookie reported = there;
        // A subdomain cookie keeps its dotted domain, e.g. ".blog.localhost", yet back.domain must
        // still equal the undotted "blog.localhost".
        if (!c.cookie.includeSubdomains)
            reported.setDomain(QString::fromStdString(c.cookie.domain));
        const Cookie back = FromChromiumCookie(reported);
        EXPECT_EQ(back.domain, c.cookie.domain);
        EXPECT_EQ(back.includeSubdomains, c.cookie.includeSubdomains) << c.cookie.domain;
        EXPECT_EQ(back.path, c.cookie.path);
        EXPECT_EQ(back.secure, c.cookie.secure) << c.cookie.domain;
        EXPECT_EQ(back.httpOnly, c.cookie.httpOnly) << c.cookie.domain;
        EXPECT_EQ(back.expires, c.cookie.expires) << c.cookie.domain;
        EXPECT_EQ(back.name, "sid");
        EXPECT_EQ(back.value, "v1");
        EXPECT_EQ(back.sameSite, c.cookie.sameSite) << c.cookie.domain;
    }
}

// Chromium hands a domain back in lower case: the identity, and with it every field, ignores the case
// of the domain, never that of the name or the path.
TEST(ChromiumCookie, IdentityComparesTheDomainWithoutCase) {
    // lower differs from this cookie only in the case of its domain, so both comparisons must
    // hold.
    const Cookie cookie = MakeCookie("Blog.Localhost", true, false, false, 0, platform::SameSite::Strict);
    Cookie lower = cookie;
    lower.domain = "blog.localhost";
    EXPECT_TRUE(platform::browser::SameCookieIdentity(lower, cookie));
    EXPECT_TRUE(platform::browser::SameCookieInEveryField(lower, cookie));
    Cookie otherName = lower;
    otherName.name = "SID";
    Cookie otherPath = lower;
    otherPath.path = "/Admin";
    // Scope is part of the identity: the same domain, name and path, made host-only, is another
    // cookie.
    Cookie otherHosts = lower;
    otherHosts.includeSubdomains = false;
    for (const Cookie& other : {otherName, otherPath, otherHosts})
        EXPECT_FALSE(platform::browser::SameCookieIdentity(other, cookie)) << other.name << other.path;
}

/*
 * Tests SameSiteCookieOf and TakenFromHost. SameSiteCookieOf parses one Set-Cookie value, received
 * from a given host for a given request path, into the cookie record libcurl would keep.
 * TakenFromHost tells whether libcurl would accept that cookie from that host over http or over
 * https. The request path supplies the default cookie path when the header gives none.
 */
#include "platform/net/set_cookie_same_site.h"

#include <gtest/gtest.h>

using platform::SameSite;

// The cookie a Set-Cookie value names, as libcurl stores it, with its value, its SameSite and whether it
// is Secure.
TEST(SetCookieSameSite, NamesTheCookieAsLibcurlStoresItWithItsSameSite) {
    const struct Case {
        const char* header;
        const char* value;
        const char* domain;
        bool subdomains;
        const char* path;
        SameSite sameSite;
        bool secure;
    } cases[] = {
        {"sid=1; Path=/; SameSite=Strict", "1", "blog.localhost", false, "/", SameSite::Strict, false},
        {"sid=1; domain=.Site.localhost; samesite=lax; HttpOnly", "1", "Site.localhost", true, "/admin/",
         SameSite::Lax, false},
        {"sid=1;SameSite=None;Secure", "1", "blog.localhost", false, "/admin/", SameSite::None, true},
        {"sid=1; SameSite=None; secure=; Path=/", "1", "blog.localhost", false, "/", SameSite::None, true},
        {"sid=1; SameSite=None; Securely", "1", "blog.localhost", false, "/admin/", SameSite::None, false},
        {"sid=1; Path=/x; SameSite=odd", "1", "blog.localhost", false, "/x", SameSite::Unset, false},
        {"sid=a=b; Secure", "a=b", "blog.localhost", false, "/admin/", SameSite::Unset, true},
    };
    // Attribute names ignore case. A leading dot in Domain is dropped while its letters keep their
    // case, and that dot turns on includeSubdomains. "secure=" still counts as Secure but
    // "Securely" does not, an unknown SameSite gives Unset, and the value "a=b" shows the split is
    // at the first "=".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // With no Path attribute, "/admin/page?x=/y" gives "/admin/". The query is dropped first,
        // so its "/" does not count, and the path is then cut after its last "/".
        const auto cookie = platform::SameSiteCookieOf(c.header, "blog.localhost", "/admin/page?x=/y");
        ASSERT_TRUE(cookie.has_value());
        EXPECT_EQ(cookie->name, "sid");
        EXPECT_EQ(cookie->value, c.value);
        EXPECT_EQ(cookie->domain, c.domain);
        EXPECT_EQ(cookie->includeSubdomains, c.subdomains);
        EXPECT_EQ(cookie->path, c.path);
        EXPECT_EQ(cookie->sameSite, c.sameSite);
        EXPECT_EQ(cookie->secure, c.secure);
    }
    // Spaces around the name and the value are trimmed. A name with no "=" gets an empty value,
    // and an empty name gives no cookie at all.
    EXPECT_EQ(platform::SameSiteCookieOf(" sid = spaced ; Path=/", "blog.localhost", "/")->value, "spaced");
    EXPECT_EQ(platform::SameSiteCookieOf("sid; Path=/", "blog.localhost", "/")->value, "");
    EXPECT_FALSE(platform::SameSiteCookieOf("=1; SameSite=Strict", "blog.localhost", "/").has_value());
}

// libcurl refuses a cookie whose Domain does not cover the answer's host, and a Secure cookie from an
// origin that is not secure: such a Set-Cookie names no cookie the jar took.
TEST(SetCookieSameSite, TellsWhetherLibcurlTookTheCookieFromTheHost) {
    const struct Case {
        const char* header;
        const char* host;
        bool https;
        bool taken;
    } cases[] = {
        {"sid=1; Path=/", "blog.localhost", false, true},
        {"sid=1; Domain=blog.localhost", "blog.localhost", false, true},
        {"sid=1; Domain=.Localhost", "Blog.localhost", false, true},
        {"sid=1; Domain=BLOG.localhost", "www.blog.localhost", false, true},
        {"sid=1; Domain=blog.localhost", "evil.localhost", false, false},
        {"sid=1; Domain=blog.localhost", "evilblog.localhost", false, false},
        {"sid=1; Domain=www.blog.localhost", "blog.localhost", false, false},
        {"sid=1; Secure", "blog.localhost", true, true},
        {"sid=1; Secure", "blog.localhost", false, false},
        {"sid=1; Secure; Domain=blog.localhost", "evil.localhost", true, false},
        {"sid=1; Secure", "localhost", false, true},
        {"sid=1; Secure", "127.0.0.1", false, true},
        {"sid=1; Secure", "::1", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " from " + c.host);
        // Each cookie is parsed from the same host it is then checked against, so a cookie with no
        // Domain belongs to that host.
        const auto cookie = platform::SameSiteCookieOf(c.header, c.host, "/");
        ASSERT_TRUE(cookie.has_value());
        EXPECT_EQ(platform::TakenFromHost(*cookie, c.host, c.https), c.taken);
    }
}

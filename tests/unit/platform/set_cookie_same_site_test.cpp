/*
 * Tests SameSiteCookieOf, which parses one Set-Cookie value against a host and a request path into
 * the stored cookie's name, value, domain, subdomain flag, path, SameSite setting and Secure flag.
 * Every table row uses the host blog.localhost and the request path /admin/page?x=/y.
 */
#include "platform/set_cookie_same_site.h"

#include <gtest/gtest.h>

using platform::SameSite;

// The cookie a Set-Cookie value names, as libcurl stores it, with its value, its SameSite and whether it
// is Secure.
TEST(SetCookieSameSite, NamesTheCookieAsLibcurlStoresItWithItsSameSite) {
    // Without Path, the path is the request path's folder /admin/, and the slash in the query is
    // ignored; a Domain with a leading dot keeps its case, loses the dot and turns on subdomains;
    // Secure must be the exact attribute name, with or without a value; an unknown SameSite is
    // Unset; the value keeps every = after the first one.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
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
    // Blanks around the name and the value are trimmed, and a name without = gets an empty value.
    EXPECT_EQ(platform::SameSiteCookieOf(" sid = spaced ; Path=/", "blog.localhost", "/")->value, "spaced");
    EXPECT_EQ(platform::SameSiteCookieOf("sid; Path=/", "blog.localhost", "/")->value, "");
    // An empty name gives no cookie at all.
    EXPECT_FALSE(platform::SameSiteCookieOf("=1; SameSite=Strict", "blog.localhost", "/").has_value());
}

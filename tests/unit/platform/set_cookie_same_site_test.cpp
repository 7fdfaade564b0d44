#include "platform/set_cookie_same_site.h"

#include <gtest/gtest.h>

using platform::SameSite;

// The cookie a Set-Cookie value names, as libcurl stores it, with its SameSite and whether it is Secure.
TEST(SetCookieSameSite, NamesTheCookieAsLibcurlStoresItWithItsSameSite) {
    const struct Case {
        const char* header;
        const char* domain;
        bool subdomains;
        const char* path;
        SameSite sameSite;
        bool secure;
    } cases[] = {
        {"sid=1; Path=/; SameSite=Strict", "blog.localhost", false, "/", SameSite::Strict, false},
        {"sid=1; domain=.Site.localhost; samesite=lax; HttpOnly", "Site.localhost", true, "/admin/",
         SameSite::Lax, false},
        {"sid=1;SameSite=None;Secure", "blog.localhost", false, "/admin/", SameSite::None, true},
        {"sid=1; SameSite=None; secure=; Path=/", "blog.localhost", false, "/", SameSite::None, true},
        {"sid=1; SameSite=None; Securely", "blog.localhost", false, "/admin/", SameSite::None, false},
        {"sid=1; Path=/x; SameSite=odd", "blog.localhost", false, "/x", SameSite::Unset, false},
        {"sid=a=b; Secure", "blog.localhost", false, "/admin/", SameSite::Unset, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const auto cookie = platform::SameSiteCookieOf(c.header, "blog.localhost", "/admin/page?x=/y");
        ASSERT_TRUE(cookie.has_value());
        EXPECT_EQ(cookie->name, "sid");
        EXPECT_EQ(cookie->domain, c.domain);
        EXPECT_EQ(cookie->includeSubdomains, c.subdomains);
        EXPECT_EQ(cookie->path, c.path);
        EXPECT_EQ(cookie->sameSite, c.sameSite);
        EXPECT_EQ(cookie->secure, c.secure);
    }
    EXPECT_FALSE(platform::SameSiteCookieOf("=1; SameSite=Strict", "blog.localhost", "/").has_value());
}

#include "browsing/sign_in_page.h"

#include <gtest/gtest.h>

// A password goes only into a page of the sign-in address's own site, never into a weaker one.
TEST(SignInPage, OnlyTheSignInSiteAtNoWeakerScheme) {
    const struct Case {
        const char* signIn;
        const char* page;
        bool typed;
    } cases[] = {
        {"https://secure.blog.example.com/login", "https://secure.blog.example.com/login?x=1", true},
        {"https://blog.seesaa.jp/cms/", "https://ssl.seesaa.jp/auth", true},
        {"http://www.ninja.co.jp/login", "https://login.ninja.co.jp/", true},
        {"http://www.ninja.co.jp/login", "http://evil.co.jp/login", false},
        {"https://member.livedoor.com/login/", "https://portal.example.net/login/", false},
        {"https://member.livedoor.com/login/", "http://member.livedoor.com/login/", false},
        {"http://jugem.localhost:8080/", "http://alias.jugem.localhost:8080/", true},
        {"http://jugem.localhost:8080/", "http://jugem-moved.localhost:8080/", false},
        {"http://jugem.localhost/", "about:blank", false},
        {"not an address", "http://jugem.localhost/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSignInPage(c.signIn, c.page), c.typed) << c.signIn << " -> " << c.page;
}

#include "browsing/sign_in_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The settings are Shift-JIS, as the browser routines read them; the browser reports a Japanese host in
// its ASCII (punycode) form. "ブログ" and "日記" below are Shift-JIS bytes; "xn--qckyd1c" is "ブログ" and
// "xn--wgvt91f" is "日記" in ASCII form.
TEST(SignInPage, JapaneseHostSignsInOnItsOwnHostOnly) {
    const std::string blog = "\x83\x75\x83\x8d\x83\x4f";
    const std::string diary = "\x93\xfa\x8b\x4c";
    const struct Case {
        std::string signIn;
        std::string page;
        bool typed;
    } cases[] = {
        {"http://" + blog + ".localhost:8080/login", "http://xn--qckyd1c.localhost:8080/login?x=1", true},
        {"https://" + blog + ".jp/login", "https://xn--qckyd1c.jp/login", true},
        {"https://www." + blog + ".jp/", "https://login.xn--qckyd1c.jp/", true},
        {"https://xn--qckyd1c.jp/login", "https://" + blog + ".jp/login", true},
        {"http://" + blog + ".localhost:8080/login", "http://xn--wgvt91f.localhost:8080/login", false},
        {"http://" + blog + ".localhost:8080/login", "http://" + diary + ".localhost:8080/login", false},
        {"https://" + blog + ".jp/login", "https://xn--wgvt91f.jp/login", false},
        {"https://" + blog + ".jp/login", "http://xn--qckyd1c.jp/login", false},
        {"http://" + blog + ".localhost:8080/login", "http://moved-elsewhere.localhost:8080/login", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSignInPage(c.signIn, c.page), c.typed) << c.signIn << " -> " << c.page;
}

// A password goes over plain http from no secure sign-in: not to a form action or button of a secure page,
// not from a page an https sign-in address led to over http. Plain sign-ins and other schemes are left be.
TEST(SignInPage, PasswordIsSentNoLessSecurelyThanItCame) {
    const struct Case {
        const char* signIn;
        const char* page;
        std::vector<std::string> targets;
        bool sent;
    } cases[] = {
        {"https://jugem.jp/", "https://jugem.jp/", {"https://jugem.jp/?mode=login"}, true},
        {"https://jugem.jp/", "https://jugem.jp/", {}, true},
        {"https://jugem.jp/", "https://jugem.jp/", {"http://jugem.jp/?mode=login"}, false},
        {"https://jugem.jp/", "https://jugem.jp/", {"https://jugem.jp/a", "http://jugem.jp/b"}, false},
        {"https://jugem.jp/", "https://jugem.jp/", {"HTTP://jugem.jp/?mode=login"}, false},
        {"https://jugem.jp/", "http://jugem.jp/", {"https://jugem.jp/?mode=login"}, false},
        {"https://jugem.jp/", "about:blank", {"https://jugem.jp/?mode=login"}, false},
        {"http://jugem.jp/", "https://jugem.jp/", {"http://jugem.jp/?mode=login"}, false},
        {"http://jugem.jp/", "http://jugem.jp/", {"http://jugem.jp/?mode=login"}, true},
        {"https://jugem.jp/", "https://jugem.jp/", {"javascript:void(0)"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendsPasswordSecurely(c.signIn, c.page, c.targets), c.sent)
            << c.signIn << " -> " << c.page << " -> " << testing::PrintToString(c.targets);
}

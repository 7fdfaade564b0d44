/*
 * Checks the cookie jar that each HttpClient keeps: cookies set by answers, matching by domain and
 * path, expiry, cookies set on redirects, and the jar's own set, find, all, remove, clear and
 * setSameSite calls. Answers come from a FakeServer, and the Sends helper fetches a page and
 * reports whether the recorded request carried a named cookie. The last tests work on the jar
 * alone, with no server at all, to pin down how namesakes replace one another, how domains compare
 * regardless of case, and when a SameSite mark is kept or the cookie dropped.
 */
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <gtest/gtest.h>

#include <ctime>

using fakes::FakeServer;
using fakes::Reply;
using platform::Cookie;
using platform::HttpClient;

namespace {

// Fetches path on host and tells whether the request carried the cookie.
bool Sends(HttpClient& client, FakeServer& server, const std::string& host, const std::string& path,
           const std::string& cookie) {
    // Cleared first so the check sees only this fetch. back() is the last request, which after a
    // redirect is the final hop.
    server.clearRequests();
    const auto response = client.get(server.url(host, path));
    EXPECT_TRUE(response.ok()) << response.error;
    const auto sent = server.requests();
    // An empty record counts as the cookie not being sent, rather than as an error.
    return !sent.empty() && sent.back().hasCookie(cookie);
}

} // namespace

// A cookie set by /login goes back on the next request to that host. A second client has its own
// jar, and another host gets nothing from this one.
TEST(HttpCookies, KeptAcrossRequestsOfOneClientOnly) {
    FakeServer server;
    server.get("*", "*", Reply::Page("page"));
    server.get("*", "/login", Reply::Page("in").withCookie("sid=abc123; Path=/"));
    HttpClient client;
    HttpClient other;

    ASSERT_TRUE(client.get(server.url("blog.localhost", "/login")).ok());

    server.clearRequests();
    ASSERT_TRUE(client.get(server.url("blog.localhost", "/edit")).ok());
    EXPECT_EQ(server.requests().back().cookie("sid"), "abc123");
    EXPECT_FALSE(Sends(other, server, "blog.localhost", "/edit", "sid"));
    EXPECT_FALSE(Sends(client, server, "elsewhere.localhost", "/edit", "sid"));
}

// One cookie names a Domain with a leading dot, and the other has no Domain at all and is
// therefore host-only. The table shows that the domain cookie reaches the domain itself and
// sibling hosts, but not a host that only ends in the same letters without a dot boundary.
TEST(HttpCookies, DomainCookieReachesSiblingHostsUnderTheDomain) {
    FakeServer server;
    server.get("*", "*", Reply::Page("page"));
    server.get(
        "admin.blog.fc2.localhost", "/login",
        Reply::Page("in").withCookie("shared=1; Domain=.fc2.localhost; Path=/").withCookie("own=2; Path=/"));
    HttpClient client;
    ASSERT_TRUE(client.get(server.url("admin.blog.fc2.localhost", "/login")).ok());

    struct Case {
        std::string host, cookie;
        bool sent;
    } cases[] = {
        {"blog.fc2.localhost", "shared", true},    {"fc2.localhost", "shared", true},
        {"admin.blog.fc2.localhost", "own", true}, {"blog.fc2.localhost", "own", false},
        {"other.localhost", "shared", false},      {"notfc2.localhost", "shared", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sends(client, server, c.host, "/x", c.cookie), c.sent) << c.host << " " << c.cookie;

    const auto shared = client.cookies().find("shared");
    ASSERT_TRUE(shared.has_value());
    // The Domain value is stored without its leading dot, and includeSubdomains is set from it.
    EXPECT_EQ(shared->domain, "fc2.localhost");
    EXPECT_TRUE(shared->includeSubdomains);
    // find with a host looks the cookie up as that host would receive it. The host-only cookie is
    // found for its own host but not for that host's parent.
    const auto own = client.cookies().find("own", "admin.blog.fc2.localhost");
    ASSERT_TRUE(own.has_value());
    EXPECT_FALSE(own->includeSubdomains);
    EXPECT_FALSE(client.cookies().find("own", "blog.fc2.localhost").has_value());
}

// adm is scoped to /admin, gone carries an Expires in the past and so must never be sent, and kept
// lives for an hour. A later Max-Age=0 for kept then deletes it.
TEST(HttpCookies, PathAndExpiryAreHonoured) {
    FakeServer server;
    server.get("*", "*", Reply::Page("page"));
    server.get("*", "/admin/login",
               Reply::Page("in")
                   .withCookie("adm=1; Path=/admin")
                   .withCookie("gone=1; Path=/; Expires=Thu, 01 Jan 1970 00:00:01 GMT")
                   .withCookie("kept=1; Path=/; Max-Age=3600"));
    server.get("*", "/logout", Reply::Page("out").withCookie("kept=; Path=/; Max-Age=0"));
    HttpClient client;
    ASSERT_TRUE(client.get(server.url("a.localhost", "/admin/login")).ok());

    EXPECT_TRUE(Sends(client, server, "a.localhost", "/admin/edit", "adm"));
    EXPECT_FALSE(Sends(client, server, "a.localhost", "/public", "adm"));
    EXPECT_FALSE(Sends(client, server, "a.localhost", "/public", "gone"));
    EXPECT_TRUE(Sends(client, server, "a.localhost", "/public", "kept"));
    const auto kept = client.cookies().find("kept");
    ASSERT_TRUE(kept.has_value());
    // Max-Age must become an absolute expiry in seconds since the epoch, later than the current
    // time.
    EXPECT_GT(kept->expires, static_cast<std::int64_t>(std::time(nullptr)));

    ASSERT_TRUE(client.get(server.url("a.localhost", "/logout")).ok());
    EXPECT_FALSE(Sends(client, server, "a.localhost", "/public", "kept"));
}

// The login POST is answered with a redirect that also sets a cookie. The follow-up to /home must
// be a GET that already carries that cookie, so the jar takes the cookie before the next hop is
// sent.
TEST(HttpCookies, CookieOfARedirectGoesToItsTarget) {
    FakeServer server;
    server.get("*", "*", Reply::Page("page"));
    server.post("*", "/login", Reply::Redirect("/home").withCookie("sid=fromlogin; Path=/"));
    server.get("*", "/home", Reply::Page("home"));
    HttpClient client;

    const auto response = client.post(server.url("blog.localhost", "/login"), "id=a&pw=b");

    ASSERT_TRUE(response.ok()) << response.error;
    const auto home = server.requestsTo("blog.localhost", "/home");
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home.front().method, "GET");
    EXPECT_EQ(home.front().cookie("sid"), "fromlogin");
}

// A cookie built by hand, with includeSubdomains and a value holding a space and '=', is listed as
// given, sent verbatim to a subdomain, and gone after clear().
TEST(HttpCookies, JarTakesCookiesFromOutsideAndClears) {
    FakeServer server;
    server.get("*", "*", Reply::Page("page"));
    HttpClient client;
    Cookie cookie;
    cookie.domain = "blog.localhost";
    cookie.includeSubdomains = true;
    cookie.path = "/";
    cookie.httpOnly = true;
    cookie.name = "token";
    cookie.value = "v a=l";
    client.cookies().set(cookie);

    const auto listed = client.cookies().all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().domain, "blog.localhost");
    EXPECT_TRUE(listed.front().httpOnly);
    EXPECT_EQ(listed.front().value, "v a=l");
    server.clearRequests();
    ASSERT_TRUE(client.get(server.url("www.blog.localhost", "/")).ok());
    EXPECT_EQ(server.requests().back().cookie("token"), "v a=l");

    client.cookies().clear();
    EXPECT_TRUE(client.cookies().all().empty());
    EXPECT_FALSE(Sends(client, server, "www.blog.localhost", "/", "token"));
}

// Dropping one cookie leaves its namesakes of another domain or path alone.
TEST(HttpCookies, JarDropsOneCookieByDomainAndPath) {
    FakeServer server;
    server.get("*", "*", Reply::Page("page"));
    HttpClient client;
    Cookie hostOnly;
    hostOnly.domain = "blog.localhost";
    hostOnly.name = "sid";
    hostOnly.value = "host";
    Cookie domainWide = hostOnly;
    domainWide.includeSubdomains = true;
    domainWide.value = "domain";
    Cookie deeper = hostOnly;
    deeper.path = "/admin";
    deeper.value = "deeper";
    // The three cookies share name and domain but differ in includeSubdomains, path or value, so
    // the jar keeps them as separate entries.
    for (const Cookie& cookie : {hostOnly, domainWide, deeper})
        client.cookies().set(cookie);

    // remove must match the entry exactly. Removing hostOnly leaves domainWide, which differs from
    // it in includeSubdomains and value.
    client.cookies().remove(hostOnly);
    client.cookies().remove(deeper);

    const auto listed = client.cookies().all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().value, "domain");
    server.clearRequests();
    ASSERT_TRUE(client.get(server.url("blog.localhost", "/admin/x")).ok());
    // Only one sid is left, so the Cookie header on /admin/x is exactly one pair, with no second
    // sid from the /admin path.
    EXPECT_EQ(server.requests().back().header("Cookie"), "sid=domain");
}

// Host and domain names compare without case, whichever spelling a cookie came with: it is found for
// its hosts, its SameSite mark holds for every spelling, and a namesake in other letters replaces it.
TEST(HttpCookies, JarComparesDomainsWithoutCase) {
    HttpClient client;
    Cookie upper;
    upper.domain = "Blog.Localhost";
    upper.includeSubdomains = true;
    upper.name = "sid";
    upper.value = "upper";
    upper.sameSite = platform::SameSite::Strict;
    client.cookies().set(upper);

    // The last spelling mixes cases within the host itself. Every spelling must match, but a host
    // that merely ends in the same letters must not.
    for (const char* host : {"blog.localhost", "www.blog.localhost", "WWW.BLOG.localhost"}) {
        const auto found = client.cookies().find("sid", host);
        ASSERT_TRUE(found.has_value()) << host;
        EXPECT_EQ(found->sameSite, platform::SameSite::Strict) << host;
    }
    EXPECT_FALSE(client.cookies().find("sid", "notblog.localhost").has_value());

    Cookie lower = upper;
    lower.domain = "blog.localhost";
    lower.value = "lower";
    lower.sameSite = platform::SameSite::Lax;
    client.cookies().set(lower);
    const auto listed = client.cookies().all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().value, "lower");
    EXPECT_EQ(listed.front().sameSite, platform::SameSite::Lax);

    // remove matches the stored lower-case entry even though it is given the upper-case spelling.
    client.cookies().remove(upper);
    EXPECT_TRUE(client.cookies().all().empty());
}

// Chromium refuses a SameSite=None cookie without Secure outright: when an answer gave libcurl such a
// cookie, noting its SameSite drops it; a Secure one stays, with its mark.
TEST(HttpCookies, JarDropsASameSiteNoneCookieWithoutSecureThatAnAnswerSet) {
    HttpClient client;
    Cookie loose;
    loose.domain = "blog.localhost";
    loose.name = "loose";
    Cookie secure = loose;
    secure.name = "secure";
    secure.secure = true;
    // Each cookie is set and then marked SameSite None. The one without Secure is dropped by that
    // call, and the Secure one keeps its mark.
    for (const Cookie& taken : {loose, secure}) {
        client.cookies().set(taken);
        client.cookies().setSameSite(taken, platform::SameSite::None);
    }

    const auto listed = client.cookies().all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().name, "secure");
    EXPECT_EQ(listed.front().sameSite, platform::SameSite::None);
}

// A SameSite=None mark holds only for a Secure cookie, as Chromium keeps no other: a namesake without
// Secure that replaced one, given the old mark (Chromium reports a page script's cookie without its
// SameSite), is reported unmarked.
TEST(HttpCookies, JarReportsNoSameSiteNoneForACookieWithoutSecure) {
    HttpClient client;
    Cookie secure;
    secure.domain = "blog.localhost";
    secure.name = "sid";
    secure.value = "secure";
    secure.secure = true;
    secure.sameSite = platform::SameSite::None;
    client.cookies().set(secure);
    Cookie replacing = secure;
    replacing.secure = false;
    replacing.value = "plain";
    // replacing matches on name, domain and path, so it takes over the one entry. It still carries
    // the None mark copied from secure, which all and find must report as Unset.
    client.cookies().set(replacing);

    const auto listed = client.cookies().all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().value, "plain");
    EXPECT_EQ(listed.front().sameSite, platform::SameSite::Unset);
    ASSERT_TRUE(client.cookies().find("sid", "blog.localhost").has_value());
    EXPECT_EQ(client.cookies().find("sid", "blog.localhost")->sameSite, platform::SameSite::Unset);
}

// A SameSite noted for a cookie the jar does not hold as the answer named it (libcurl refused it: another
// value, Secure where the held one is not, another domain) changes nothing: the held cookie stays, with
// its mark.
TEST(HttpCookies, JarNotesNoSameSiteForACookieItDidNotTake) {
    HttpClient client;
    Cookie held;
    held.domain = "blog.localhost";
    held.includeSubdomains = true;
    held.name = "sid";
    held.value = "held";
    held.sameSite = platform::SameSite::Strict;
    client.cookies().set(held);

    Cookie otherValue = held;
    otherValue.value = "forged";
    Cookie secure = held;
    secure.secure = true;
    Cookie otherDomain = held;
    otherDomain.domain = "other.localhost";
    // Each variant differs from held in exactly one respect: value, Secure or domain. The nine
    // setSameSite calls in all must leave held and its Strict mark as they were.
    for (const Cookie& refused : {otherValue, secure, otherDomain}) {
        for (const auto sameSite : {platform::SameSite::None, platform::SameSite::Lax, platform::SameSite::Unset})
            client.cookies().setSameSite(refused, sameSite);
    }

    const auto listed = client.cookies().all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().value, "held");
    EXPECT_EQ(listed.front().sameSite, platform::SameSite::Strict);
}

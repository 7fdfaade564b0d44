/*
 * Checks that cookies flow both ways between Chromium and the program's shared cookie jar. Cookies
 * a page script sets or deletes reach the jar and the program's next loads. Cookies the program's
 * loads set or delete reach what the page sees. Each test registers routes on the fake server per
 * host and path. PumpUntil waits for reports that arrive late, and server.requestsTo returns the
 * recorded requests so their Cookie headers can be read.
 */
#include "browser_fixture.h"

#include "platform/browser/browser_profile.h"
#include "platform/net/cookie_jar.h"

using fakes::Reply;

namespace {

// Chromium reports a script's cookies to our jar a moment after the script ran.
bool JarHolds(const std::string& name, const std::string& value) {
    // An empty value means the cookie must be absent; otherwise it must be present with exactly
    // that value. The result is whatever PumpUntil returns once the condition holds or it stops
    // waiting.
    return PumpUntil([&] {
        const auto cookie = platform::browser::SharedCookieJar().find(name);
        return value.empty() ? !cookie.has_value() : cookie.has_value() && cookie->value == value;
    });
}

} // namespace

// A cookie a page script sets goes with our next main-frame load (a domain cookie to the sibling
// hosts as well), and one the script deletes goes no more.
TEST_F(BrowserFixture, CookiesAPageScriptSetsOrDeletesReachOurNextLoad) {
    auto& server = fake.server();
    server.get("a.cookies.localhost", "/set",
               Reply::Page(
                   "<html><body><script>document.cookie = 'byscript=s1; path=/';"
                   "document.cookie = 'wide=w1; domain=.cookies.localhost; path=/';</script></body></html>"));
    server.get("a.cookies.localhost", "/unset",
               Reply::Page("<html><body><script>document.cookie = 'byscript=; path=/; max-age=0';"
                           "</script></body></html>"));
    // /next is served on two hosts so the test can see which cookies reach a sibling host under
    // the same parent domain.
    for (const char* host : {"a.cookies.localhost", "b.cookies.localhost"})
        server.get(host, "/next", Reply::Page("<html><body>next</body></html>"));
    routines->ReCreateBrowser(false);

    ASSERT_TRUE(routines->WaitNavigate(url("a.cookies.localhost", "/set")));
    ASSERT_TRUE(JarHolds("byscript", "s1"));
    ASSERT_TRUE(JarHolds("wide", "w1"));
    // Clearing here ensures each requestsTo list holds only the /next loads that follow, which is
    // why both sizes can be required to be 1.
    server.clearRequests();
    ASSERT_TRUE(routines->WaitNavigate(url("a.cookies.localhost", "/next")));
    ASSERT_TRUE(routines->WaitNavigate(url("b.cookies.localhost", "/next")));
    const auto own = server.requestsTo("a.cookies.localhost", "/next");
    const auto sibling = server.requestsTo("b.cookies.localhost", "/next");
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(sibling.size(), 1u);
    EXPECT_EQ(own[0].cookie("byscript"), "s1");
    EXPECT_EQ(own[0].cookie("wide"), "w1");
    // byscript was set without a domain, so it belongs to host a alone. The domain cookie wide
    // goes to both hosts.
    EXPECT_FALSE(sibling[0].hasCookie("byscript"));
    EXPECT_EQ(sibling[0].cookie("wide"), "w1");

    ASSERT_TRUE(routines->WaitNavigate(url("a.cookies.localhost", "/unset")));
    // The empty value waits until the jar has dropped byscript after the script expired it with
    // max-age=0.
    ASSERT_TRUE(JarHolds("byscript", ""));
    server.clearRequests();
    ASSERT_TRUE(routines->WaitNavigate(url("a.cookies.localhost", "/next")));
    const auto after = server.requestsTo("a.cookies.localhost", "/next");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FALSE(after[0].hasCookie("byscript"));
    EXPECT_EQ(after[0].cookie("wide"), "w1");
}

// Our load's cookies reach the page (an HttpOnly one its sub-resources only); a cookie that a later
// load's answer deletes is gone for the page too, and the others, a namesake of a deleted one on a
// shorter path among them, stay.
TEST_F(BrowserFixture, CookieDeletedByOurLoadIsGoneForThePageToo) {
    auto& server = fake.server();
    // pair is set twice, on / and on /admin, so deleting one path can be checked to leave its
    // namesake alone.
    server.get("c.cookies.localhost", "/in",
               Reply::Page("<html><body>in<img src=\"/probe.gif\"></body></html>")
                   .withCookie("hidden=1; Path=/; HttpOnly")
                   .withCookie("kept=1; Path=/")
                   .withCookie("session=on; Path=/")
                   .withCookie("wide=on; Domain=.cookies.localhost; Path=/")
                   .withCookie("pair=root; Path=/")
                   .withCookie("pair=admin; Path=/admin"));
    server.get("c.cookies.localhost", "/out",
               Reply::Page("<html><body>out</body></html>")
                   .withCookie("session=; Path=/; Max-Age=0")
                   .withCookie("wide=; Domain=.cookies.localhost; Path=/; Max-Age=0")
                   .withCookie("pair=; Path=/admin; Max-Age=0"));
    // no-store keeps the image from being cached, so it is fetched from the server and its Cookie
    // header can be recorded.
    server.get(
        "c.cookies.localhost", "/probe.gif",
        Reply::Page("GIF89a", "").withContentType("image/gif").withHeader("Cache-Control", "no-store"));
    const auto pageCookies = [&] { return pageValue(QStringLiteral("document.cookie")).toString(); };

    ASSERT_TRUE(routines->WaitNavigate(url("c.cookies.localhost", "/in")));
    ASSERT_TRUE(PumpUntil([&] { return !server.requestsTo("c.cookies.localhost", "/probe.gif").empty(); }));
    // The HttpOnly cookie reaches a sub-resource request; the check further down confirms that
    // document.cookie never shows it.
    EXPECT_EQ(server.requestsTo("c.cookies.localhost", "/probe.gif")[0].cookie("hidden"), "1");
    ASSERT_TRUE(PumpUntil([&] {
        const QString cookies = pageCookies();
        return cookies.contains(u"session=on") && cookies.contains(u"wide=on");
    })) << pageCookies().toStdString();

    ASSERT_TRUE(routines->WaitNavigate(url("c.cookies.localhost", "/out")));
    // Matching "session=" rather than a value checks that the cookie is gone entirely, whatever
    // value it had.
    EXPECT_TRUE(PumpUntil([&] {
        const QString cookies = pageCookies();
        return !cookies.contains(u"session=") && !cookies.contains(u"wide=");
    })) << pageCookies().toStdString();
    EXPECT_TRUE(pageCookies().contains(u"kept=1")) << pageCookies().toStdString();
    EXPECT_TRUE(pageCookies().contains(u"pair=root")) << pageCookies().toStdString();
    EXPECT_FALSE(pageCookies().contains(u"hidden")) << pageCookies().toStdString();
    // /out deleted only the /admin copy of pair, so the jar still holds the root-path one with
    // value "root".
    const auto pair = platform::browser::SharedCookieJar().find("pair", "c.cookies.localhost");
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->value, "root");
}

/*
 * Checks each way the layer posts: WaitPost and InlinePost with a given body and header block, and
 * a form submitted by clicking its button after AutoInput fills it. The fake server records each
 * request, so the tests compare the exact body bytes, Content-Type and Content-Length, the method
 * used after a redirect, and the cookies later requests carry. Failures are checked too: an
 * address that cannot be posted to throws, and a preset flgStop ends InlinePost early, each
 * leaving TimerTimeout stopped.
 */
#include "browser_fixture.h"

#include "platform/browser/browser_error.h"

#include <QTimer>

TEST_F(BrowserFixture, WaitPostSendsExactlyTheBodyAndTheFormHeader) {
    // Already-encoded bytes must pass through untouched, and the empty body must still be posted,
    // with a Content-Length of 0.
    const std::string bodies[] = {"a=1&b=%82%A0+x", ""};
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        // Cleared for each case so the single recorded request belongs to this body.
        fake.server().clearRequests();
        ASSERT_TRUE(routines->WaitPost(url("site.localhost", "/echo"), body));
        const auto requests = fake.server().requestsTo("site.localhost", "/echo");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, body);
        EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(requests[0].header("Content-Length"), std::to_string(body.size()));
    }
}

TEST_F(BrowserFixture, WaitPostFollowsTheRedirectAsAGet) {
    // The post is answered with a redirect; the landing page must be fetched with GET, not a
    // repeated POST.
    ASSERT_TRUE(routines->WaitPost(url("site.localhost", "/redirect-post"), "x=1"));
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target?from=post"));
    const auto landed = fake.server().requestsTo("site.localhost", "/target");
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].method, "GET");
}

TEST_F(BrowserFixture, WaitPostToAnAddressThatCannotBePostedToThrows) {
    // 'nowhere' has no scheme or host; besides throwing, the call must not leave the timeout timer
    // running.
    EXPECT_THROW(routines->WaitPost("nowhere", "a=1"), platform::browser::BrowserError);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, InlinePostSendsTheEnginesMultipartBodyAndHeader) {
    const std::string boundary = "---------------------------7d7cb1e6031c";
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n\xA4\xA2\r\n--" +
                             boundary + "--\r\n";
    // Headers are given as raw 'Name: value' lines ending in CRLF; the server must see the
    // boundary value without the line ending.
    routines->InlinePost(url("site.localhost", "/echo"), body,
                         "Content-type: multipart/form-data; boundary=" + boundary + "\r\n");
    // InlinePost returns nothing, so its outcome is read from the flags and the timer.
    EXPECT_TRUE(routines->flgNavComp);
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    const auto requests = fake.server().requestsTo("site.localhost", "/echo");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].header("Content-Type"), "multipart/form-data; boundary=" + boundary);
}

TEST_F(BrowserFixture, InlinePostEndsEarlyOnStop) {
    // Set before the call, so the post ends without a navigate-complete and without waiting on
    // /never.
    routines->flgStop = true;
    routines->InlinePost(url("site.localhost", "/never"), "a=1",
                         "Content-Type: application/x-www-form-urlencoded\r\n");
    EXPECT_FALSE(routines->flgNavComp);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

// Signing in fills the form, the click posts it in the page's set, and the session cookie then
// reaches sub-resources and survives a new browser.
TEST_F(BrowserFixture, LoginCookieReachesSubResourcesAndSurvivesReCreateBrowser) {
    ASSERT_TRUE(routines->WaitNavigate(url("login.site.localhost", "/login")));
    routines->AutoInput("input", "text", "login_id", "user@example");
    routines->AutoInput("input", "password", "pw", "p&ss=+%");
    // "ログイン" in Shift-JIS.
    ASSERT_TRUE(routines->WaitClick("input", "submit", "go", "\x83\x8D\x83\x4F\x83\x43\x83\x93", 1));
    const auto posts = fake.server().requestsTo("login.site.localhost", "/session");
    ASSERT_EQ(posts.size(), 1u);
    // Each reserved character is percent-encoded: '@' as %40, '&' as %26, '=' as %3D, '+' as %2B
    // and '%' as %25; the clicked button's name and value come last.
    EXPECT_EQ(posts[0].body,
              "login_id=user%40example&pw=p%26ss%3D%2B%25&go=%E3%83%AD%E3%82%B0%E3%82%A4%E3%83%B3");
    EXPECT_EQ(posts[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(routines->LocationURL(), url("login.site.localhost", "/home"));
    // The pixel is a sub-resource on another host, so it may be asked for after the wait has
    // returned.
    ASSERT_TRUE(
        PumpUntil([&] { return !fake.server().requestsTo("img.site.localhost", "/pixel.gif").empty(); }));
    EXPECT_EQ(fake.server().requestsTo("img.site.localhost", "/pixel.gif")[0].cookie("sid"), "abc123");

    // A new browser; the session cookie must still be sent afterwards.
    routines->ReCreateBrowser(false);
    // Cleared so that index 0 below is a request made by the new browser.
    fake.server().clearRequests();
    ASSERT_TRUE(routines->WaitNavigate(url("login.site.localhost", "/home")));
    EXPECT_EQ(fake.server().requestsTo("login.site.localhost", "/home")[0].cookie("sid"), "abc123");
    ASSERT_TRUE(
        PumpUntil([&] { return !fake.server().requestsTo("img.site.localhost", "/pixel.gif").empty(); }));
    EXPECT_EQ(fake.server().requestsTo("img.site.localhost", "/pixel.gif")[0].cookie("sid"), "abc123");

    // Every recorded request came from the loopback address and went to a .localhost host.
    for (const auto& request : fake.server().requests()) {
        EXPECT_EQ(request.remoteAddress, "127.0.0.1");
        EXPECT_TRUE(request.host.ends_with(".localhost")) << request.host;
    }
}

TEST_F(BrowserFixture, EucFormIsPostedInEucJp) {
    ASSERT_TRUE(routines->WaitNavigate(url("euc.localhost", "/form")));
    routines->AutoInput("input", "text", "title", "\x82\xA0 a"); // "あ a"
    routines->AutoTextarea("textarea", "body", "line1\r\nline2");
    ASSERT_TRUE(routines->WaitClick("input", "submit", "save", "\x95\xDB\x91\xB6", 1)); // "保存"
    const auto posts = fake.server().requestsTo("euc.localhost", "/save");
    ASSERT_EQ(posts.size(), 1u);
    // The space becomes '+' and the textarea's CRLF stays as %0D%0A; the fields keep the form's
    // order.
    EXPECT_EQ(posts[0].body, "title=%A4%A2+a&body=line1%0D%0Aline2&save=%CA%DD%C2%B8");
}

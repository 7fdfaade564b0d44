#include "browser_fixture.h"

namespace {

const char kAnswer[] = "<html><body>answer</body></html>";

// A page of `host` with a meta tag of `policy` (none when empty) and a link of class "go" to `href`.
std::string PolicyPage(const std::string& policy, const std::string& href, const std::string& filler = "") {
    const std::string meta = policy.empty() ? "" : "<meta name=\"referrer\" content=\"" + policy + "\">";
    return "<html><head>" + meta + "</head><body>" + filler + "<a class=\"go\" href=\"" + href +
           "\">go</a><a class=\"quiet\" referrerpolicy=\"no-referrer\" href=\"" + href +
           "\">quiet</a></body></html>";
}

} // namespace

// A refresh asks for the page again with the Referer its first load had, as Chromium's reload does.
TEST_F(BrowserFixture, RefreshSendsTheReferrerOfTheFirstLoad) {
    fake.server().get("other.localhost", "/to", fakes::Reply::Page(kAnswer));
    fake.server().get("site.localhost", "/from",
                      fakes::Reply::Page(PolicyPage("", url("other.localhost", "/to"))));
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/from?q=1")));
    ASSERT_TRUE(routines->WaitClickA("a", "go", false));
    ASSERT_TRUE(routines->WaitRefresh());
    const auto requests = fake.server().requestsTo("other.localhost", "/to");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Referer"), url("site.localhost", "/"));
}

// The engines' own posts come from the page shown and follow its policy, as a form of it would.
TEST_F(BrowserFixture, EnginePostFollowsThePagesPolicy) {
    struct Case {
        std::string policy;
        std::string target;
        std::string referer;
    };
    const std::string page = url("site.localhost", "/from?q=1");
    const Case cases[] = {
        {"", url("site.localhost", "/echo"), page},
        {"", url("other.localhost", "/echo"), url("site.localhost", "/")},
        {"no-referrer", url("site.localhost", "/echo"), ""},
        {"origin", url("site.localhost", "/echo"), url("site.localhost", "/")},
    };
    fake.server().post("other.localhost", "/echo", fakes::Reply::Page(kAnswer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy + " " + c.target);
        fake.server().clearRequests();
        fake.server().get("site.localhost", "/from", fakes::Reply::Page(PolicyPage(c.policy, "/unused")));
        ASSERT_TRUE(routines->WaitNavigate(page + "#part"));
        ASSERT_TRUE(routines->WaitPost(c.target, "a=1"));
        const auto posts = fake.server().requestsTo(
            c.target.find("other") == std::string::npos ? "site.localhost" : "other.localhost", "/echo");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].header("Referer"), c.referer);
        EXPECT_EQ(posts[0].hasHeader("Referer"), !c.referer.empty());
    }
}

// A page too large for setContent is written into its document: its meta tag and its links' own
// policies still count.
TEST_F(BrowserFixture, LargePageKeepsItsPolicies) {
    std::string filler;
    while (filler.size() < 3 * 1024 * 1024)
        filler += "<p>filler text of a large page, line after line.</p>\n";
    fake.server().get("site.localhost", "/to", fakes::Reply::Page(kAnswer));
    fake.server().get("site.localhost", "/large", fakes::Reply::Page(PolicyPage("origin", "/to", filler)));
    const std::string page = url("site.localhost", "/large?q=1");
    for (const char* link : {"go", "quiet"}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(routines->WaitNavigate(page));
        ASSERT_TRUE(routines->WaitClickA("a", link, false));
    }
    const auto requests = fake.server().requestsTo("site.localhost", "/to");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Referer"), url("site.localhost", "/"));
    EXPECT_FALSE(requests[1].hasHeader("Referer"));
}

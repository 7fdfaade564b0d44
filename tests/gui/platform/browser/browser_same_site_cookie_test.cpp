#include "browser_fixture.h"

#include "platform/browser/browser_profile.h"
#include "platform/cookie_jar.h"

#include <map>

using fakes::Reply;

namespace {

constexpr char kBlog[] = "blog.samesite.localhost";
constexpr char kOther[] = "evil.localhost";

// A blog that sets one cookie of each SameSite kind through our load and an unmarked one through a page
// script (it reaches our jar from Chromium's store, which reports no SameSite), and a page of another
// site that links and posts to the blog's admin.
class SameSiteCookieTest : public BrowserFixture {
  protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        auto& server = fake.server();
        server.get(
            kBlog, "/set",
            Reply::Page("<html><body><script>document.cookie = 'scripted=1; path=/';</script></body></html>")
                .withCookie("strict=1; Path=/; SameSite=Strict")
                .withCookie("lax=1; Path=/; SameSite=Lax")
                .withCookie("plain=1; Path=/")
                .withCookie("none=1; Path=/; SameSite=None"));
        server.on("*", kBlog, "/admin", Reply::Page("<html><body>admin</body></html>"));
        const std::string admin = url(kBlog, "/admin");
        const std::string forms = "<a class=\"go\" href=\"" + admin + "?by=link\">go</a>" +
                                  "<form action=\"" + admin +
                                  "\" method=\"post\">"
                                  "<input type=\"submit\" name=\"send\" value=\"send\"></form>";
        server.get(kOther, "/attack", Reply::Page("<html><body>" + forms + "</body></html>"));
        server.get(kBlog, "/own", Reply::Page("<html><body>" + forms + "</body></html>"));
        routines->ReCreateBrowser(false);
    }

    // The cookies of the blog the last request to its admin carried.
    std::map<std::string, bool> SentToAdmin() {
        const auto requests = fake.server().requestsTo(kBlog, "/admin");
        std::map<std::string, bool> sent;
        if (requests.empty())
            return sent;
        for (const char* name : {"strict", "scripted", "lax", "plain", "none"})
            sent[name] = requests.back().hasCookie(name);
        return sent;
    }

    bool JarHoldsScripted() {
        return PumpUntil([] { return platform::browser::SharedCookieJar().find("scripted").has_value(); });
    }
};

using Sent = std::map<std::string, bool>;

} // namespace

// A link or a post that a page of another site started leaves out what Chromium would: Strict cookies
// always, Lax and unmarked ones on a post. Same-site requests and the program's own loads send all. Our
// Strict cookie keeps its SameSite although it went through Chromium's store and came back.
TEST_F(SameSiteCookieTest, CrossSiteRequestsAPageStartedLeaveOutWhatChromiumWould) {
    ASSERT_TRUE(routines->WaitNavigate(url(kBlog, "/set")));
    ASSERT_TRUE(JarHoldsScripted());
    const Sent all{{"strict", true}, {"scripted", true}, {"lax", true}, {"plain", true}, {"none", true}};

    ASSERT_TRUE(routines->WaitNavigate(url(kOther, "/attack")));
    ASSERT_TRUE(routines->WaitClickA("a", "go", false));
    EXPECT_EQ(SentToAdmin(),
              (Sent{{"strict", false}, {"scripted", true}, {"lax", true}, {"plain", true}, {"none", true}}));

    ASSERT_TRUE(routines->WaitNavigate(url(kOther, "/attack")));
    ASSERT_TRUE(routines->WaitClick("input", "submit", "send", "", 1));
    EXPECT_EQ(
        SentToAdmin(),
        (Sent{{"strict", false}, {"scripted", false}, {"lax", false}, {"plain", false}, {"none", true}}));

    ASSERT_TRUE(routines->WaitNavigate(url(kOther, "/attack")));
    ASSERT_TRUE(routines->WaitPost(url(kBlog, "/admin"), "own=1"));
    EXPECT_EQ(SentToAdmin(), all);

    ASSERT_TRUE(routines->WaitNavigate(url(kBlog, "/own")));
    ASSERT_TRUE(routines->WaitClick("input", "submit", "send", "", 1));
    EXPECT_EQ(SentToAdmin(), all);
}

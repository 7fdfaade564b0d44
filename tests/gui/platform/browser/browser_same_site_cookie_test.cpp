#include "browser_fixture.h"

#include "platform/browser/browser_profile.h"
#include "platform/cookie_jar.h"
#include "platform/http_client.h"

#include <map>
#include <memory>

using fakes::Reply;

namespace {

constexpr char kBlog[] = "blog.samesite.localhost";
constexpr char kOther[] = "evil.localhost";

using Sent = std::map<std::string, bool>;

// A blog that sets one cookie of each SameSite kind through our load and two through a page script
// (they reach our jar from Chromium's store, which reports no SameSite), and a page of another site
// that links and posts to the blog's admin; over plain http, or over https (the parameter), where a
// Secure cookie can be set.
class SameSiteCookieTest : public BrowserFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        if (Secure()) {
            secure = std::make_unique<fakes::FakeServer>(std::vector<std::string>{kBlog, kOther});
            previousCaFile = platform::HttpClient::DefaultCaFile();
            platform::HttpClient::SetDefaultCaFile(secure->caFile());
        }
        fakes::FakeServer& server = Server();
        server.get(kBlog, "/set",
                   Reply::Page("<html><body><script>"
                               "document.cookie = 'scriptloose=1; path=/; SameSite=None';"
                               "document.cookie = 'scripted=1; path=/';</script></body></html>")
                       .withCookie("strict=1; Path=/; SameSite=Strict")
                       .withCookie("upper=1; Domain=Blog.SameSite.Localhost; Path=/; SameSite=Strict")
                       .withCookie("lax=1; Path=/; SameSite=Lax")
                       .withCookie("plain=1; Path=/")
                       .withCookie("none=1; Path=/; SameSite=None; Secure")
                       .withCookie("loose=1; Path=/; SameSite=None"));
        server.on("*", kBlog, "/admin", Reply::Page("<html><body>admin</body></html>"));
        const std::string admin = Url(kBlog, "/admin");
        const std::string forms = "<a class=\"go\" href=\"" + admin + "?by=link\">go</a>" +
                                  "<form action=\"" + admin +
                                  "\" method=\"post\">"
                                  "<input type=\"submit\" name=\"send\" value=\"send\"></form>";
        server.get(kOther, "/attack", Reply::Page("<html><body>" + forms + "</body></html>"));
        server.get(kBlog, "/own", Reply::Page("<html><body>" + forms + "</body></html>"));
        routines->ReCreateBrowser(false);
    }

    void TearDown() override {
        if (secure) {
            secure->release();
            platform::HttpClient::SetDefaultCaFile(previousCaFile);
        }
        BrowserFixture::TearDown();
    }

    bool Secure() const { return GetParam(); }
    fakes::FakeServer& Server() { return secure ? *secure : fake.server(); }
    std::string Url(const std::string& host, const std::string& path) const {
        return secure ? secure->url(host, path) : url(host, path);
    }

    // The cookies of the blog the last request to its admin carried.
    Sent SentToAdmin() {
        const auto requests = Server().requestsTo(kBlog, "/admin");
        Sent sent;
        if (requests.empty())
            return sent;
        for (const char* name :
             {"strict", "upper", "scripted", "lax", "plain", "none", "loose", "scriptloose"})
            sent[name] = requests.back().hasCookie(name);
        return sent;
    }

    // What a request to the admin should carry: Strict cookies or not, the others of the blog (Lax and
    // unmarked) or not; a SameSite=None one only where it could be set Secure, one without Secure never.
    Sent Expected(bool strict, bool others) const {
        return {{"strict", strict}, {"upper", strict},  {"scripted", others}, {"lax", others},
                {"plain", others},  {"none", Secure()}, {"loose", false},     {"scriptloose", false}};
    }

    // Chromium reports the page script's cookie after it has reported those our load gave it.
    bool JarHoldsScripted() {
        return PumpUntil([] { return platform::browser::SharedCookieJar().find("scripted").has_value(); });
    }

    std::unique_ptr<fakes::FakeServer> secure;
    std::string previousCaFile;
};

} // namespace

// A link or a post that a page of another site started leaves out what Chromium would: Strict cookies
// always (one set with an upper-case Domain too, although Chromium hands it back in lower case), Lax
// and unmarked ones on a post. Same-site requests and the program's own loads send all that Chromium
// keeps: a SameSite=None cookie only with Secure, which only a secure page can set.
TEST_P(SameSiteCookieTest, CrossSiteRequestsAPageStartedLeaveOutWhatChromiumWould) {
    ASSERT_TRUE(routines->WaitNavigate(Url(kBlog, "/set")));
    ASSERT_TRUE(JarHoldsScripted());
    EXPECT_FALSE(platform::browser::SharedCookieJar().find("loose").has_value());
    EXPECT_FALSE(platform::browser::SharedCookieJar().find("scriptloose").has_value());

    ASSERT_TRUE(routines->WaitNavigate(Url(kOther, "/attack")));
    ASSERT_TRUE(routines->WaitClickA("a", "go", false));
    EXPECT_EQ(SentToAdmin(), Expected(false, true));

    ASSERT_TRUE(routines->WaitNavigate(Url(kOther, "/attack")));
    ASSERT_TRUE(routines->WaitClick("input", "submit", "send", "", 1));
    EXPECT_EQ(SentToAdmin(), Expected(false, false));

    ASSERT_TRUE(routines->WaitNavigate(Url(kOther, "/attack")));
    ASSERT_TRUE(routines->WaitPost(Url(kBlog, "/admin"), "own=1"));
    EXPECT_EQ(SentToAdmin(), Expected(true, true));

    ASSERT_TRUE(routines->WaitNavigate(Url(kBlog, "/own")));
    ASSERT_TRUE(routines->WaitClick("input", "submit", "send", "", 1));
    EXPECT_EQ(SentToAdmin(), Expected(true, true));
}

INSTANTIATE_TEST_SUITE_P(Pages, SameSiteCookieTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Https" : "Http");
                         });

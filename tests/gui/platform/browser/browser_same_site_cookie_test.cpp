#include "browser_fixture.h"

#include "platform/browser/browser_profile.h"
#include "platform/net/cookie_jar.h"
#include "platform/net/http_client.h"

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

// A Set-Cookie that libcurl did not take (another site's Domain, a Secure cookie over plain http) leaves
// the cookie held under that name as it was: it is not dropped and keeps its SameSite=Strict, so a link
// on another site still goes without it and the site's own loads still send it.
TEST_F(BrowserFixture, SetCookieTheJarDidNotTakeChangesNoHeldCookie) {
    struct Case {
        const char* name;
        std::string held;   // what the blog set first, a Strict cookie "<name>=held"
        std::string setter; // the host whose answer then names the cookie
        std::string refused;
    };
    const Case cases[] = {
        {"another site's Domain with SameSite=None", "forged1=held; Domain=blog.samesite.localhost; Path=/",
         kOther, "forged1=x; Domain=blog.samesite.localhost; Path=/; SameSite=None"},
        {"another site's Domain with SameSite=Lax", "forged2=held; Domain=blog.samesite.localhost; Path=/",
         kOther, "forged2=x; Domain=blog.samesite.localhost; Path=/; SameSite=Lax"},
        {"Secure over plain http", "insecure=held; Path=/", kBlog, "insecure=x; Path=/; SameSite=None; Secure"},
        // The same value as the held cookie's: a value that everyone may know ("1", "on") is no proof
        // that libcurl took the answer's cookie.
        {"another site's Domain with the held value and SameSite=None",
         "same1=held; Domain=blog.samesite.localhost; Path=/", kOther,
         "same1=held; Domain=blog.samesite.localhost; Path=/; SameSite=None"},
        {"another site's Domain with the held value and SameSite=Lax",
         "same2=held; Domain=blog.samesite.localhost; Path=/", kOther,
         "same2=held; Domain=Blog.SameSite.localhost; Path=/; SameSite=Lax"},
    };
    const std::string admin = url(kBlog, "/admin");
    fake.server().get(kBlog, "/admin", Reply::Page("<html><body>admin</body></html>"));
    fake.server().get(kOther, "/attack",
                      Reply::Page("<html><body><a class=\"go\" href=\"" + admin + "\">go</a></body></html>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cookie = c.held.substr(0, c.held.find('='));
        fake.server().get(kBlog, "/set",
                          Reply::Page("<html><body>set</body></html>").withCookie(c.held + "; SameSite=Strict"));
        fake.server().get(c.setter, "/refused",
                          Reply::Page("<html><body>refused</body></html>").withCookie(c.refused));
        ASSERT_TRUE(routines->WaitNavigate(url(kBlog, "/set")));
        ASSERT_TRUE(routines->WaitNavigate(url(c.setter, "/refused")));

        ASSERT_TRUE(routines->WaitNavigate(url(kOther, "/attack")));
        ASSERT_TRUE(routines->WaitClickA("a", "go", false));
        ASSERT_EQ(fake.server().requestsTo(kBlog, "/admin").size(), 1u);
        EXPECT_FALSE(fake.server().requestsTo(kBlog, "/admin").back().hasCookie(cookie));
        ASSERT_TRUE(routines->WaitNavigate(admin));
        ASSERT_EQ(fake.server().requestsTo(kBlog, "/admin").size(), 2u);
        EXPECT_EQ(fake.server().requestsTo(kBlog, "/admin").back().cookie(cookie), "held");
        fake.server().clearRequests();
    }
}

#include "browser_fixture.h"

#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"
#include "tests/fakes/reply.h"

#include <functional>
#include <string>

namespace {

// Pages over https from a server whose authority only the test knows.
class BrowserTlsTest : public BrowserFixture {
  protected:
    BrowserTlsTest() : previousCaFile(platform::HttpClient::DefaultCaFile()) {
        secure.get("secure.localhost", "/",
                   fakes::Reply::Page("<html><body>signed in</body></html>", "UTF-8"));
    }
    ~BrowserTlsTest() override { platform::HttpClient::SetDefaultCaFile(previousCaFile); }

    bool OpensTheSecurePage() {
        std::string html;
        return routines->WaitNavigate(secure.url("secure.localhost", "/")) && routines->GetSource(html) &&
               html.find("signed in") != std::string::npos;
    }

    std::string previousCaFile;
    fakes::FakeServer secure{{"secure.localhost"}};
};

TEST_F(BrowserTlsTest, PagesAreTrustedThroughTheProgramsRootsOnly) {
    platform::HttpClient::SetDefaultCaFile(secure.caFile());
    EXPECT_TRUE(OpensTheSecurePage());

    const std::size_t served = secure.requests().size();
    routines->ReCreateBrowser(false);
    platform::HttpClient::SetDefaultCaFile("");
    EXPECT_FALSE(OpensTheSecurePage());
    // The refused handshake never reached the handler.
    EXPECT_EQ(secure.requests().size(), served);
}

// A post's body never leaves a secure address for a plain one: a 307 or 308 that would re-send it
// to http ends the load; a 303 continues as a GET without the body, as browsers do.
TEST_F(BrowserTlsTest, PostBodyIsNeverResentFromHttpsToHttp) {
    platform::HttpClient::SetDefaultCaFile(secure.caFile());
    fake.server().on("*", "site.localhost", "/landing",
                     fakes::Reply::Page("<html><body>plain</body></html>"));
    const std::string plain = url("site.localhost", "/landing");
    struct Case {
        int status;
        bool arrives;
    };
    for (const Case c : {Case{307, false}, Case{308, false}, Case{303, true}}) {
        SCOPED_TRACE(c.status);
        fake.server().clearRequests();
        secure.post("secure.localhost", "/down", fakes::Reply::Redirect(plain, c.status));
        EXPECT_EQ(routines->WaitPost(secure.url("secure.localhost", "/down"), "password=secret"), c.arrives);
        const auto landed = fake.server().requestsTo("site.localhost", "/landing");
        ASSERT_EQ(landed.size(), c.arrives ? 1u : 0u);
        if (c.arrives) {
            EXPECT_EQ(landed[0].method, "GET");
            EXPECT_EQ(landed[0].body, "");
        } else {
            // The refused hop was never asked for: the address reported is the one that redirected.
            EXPECT_EQ(routines->LocationURL(), secure.url("secure.localhost", "/down"));
        }
    }
}

// The sign-in form of a secure page: its action, the formaction of its button (none when empty), and a
// link whose script submits the form.
std::string SecureFormPage(const std::string& action, const std::string& buttonAction) {
    const std::string formaction = buttonAction.empty() ? "" : " formaction=\"" + buttonAction + "\"";
    return "<html><body><form action=\"" + action +
           "\" method=\"post\">"
           "<input type=\"password\" name=\"password\" value=\"secret\">"
           "<input type=\"submit\" name=\"go\" value=\"go\"" +
           formaction +
           "></form>"
           "<a class=\"by-script\" onclick=\"document.forms[0].submit()\">send</a></body></html>";
}

// A form on a secure page is never sent in the clear: not by its action, not by the formaction of the
// button that submits it, not by a page script's submit(). The load fails at once and the plain address
// hears nothing. A form that posts over https is sent.
TEST_F(BrowserTlsTest, FormOfASecurePageIsNeverSentInTheClear) {
    platform::HttpClient::SetDefaultCaFile(secure.caFile());
    routines->ReCreateBrowser(false);
    const std::string clear = url("site.localhost", "/in-the-clear");
    const std::string secured = secure.url("secure.localhost", "/secure-post");
    secure.post("secure.localhost", "/secure-post", fakes::Reply::Page("<html><body>sent</body></html>"));
    const auto click = [this] { return routines->WaitClick("input", "submit", "go", "", 1); };
    const auto script = [this] { return routines->WaitClickA("a", "by-script", false); };
    struct Case {
        const char* name;
        std::string action;
        std::string buttonAction;
        std::function<bool()> submit;
        bool sent;
    };
    const Case cases[] = {
        {"action in the clear", clear, "", click, false},
        {"button formaction in the clear", secured, clear, click, false},
        {"script submit to an action in the clear", clear, "", script, false},
        {"action over https", secured, "", click, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        secure.clearRequests();
        secure.get("secure.localhost", "/form", fakes::Reply::Page(SecureFormPage(c.action, c.buttonAction)));
        ASSERT_TRUE(routines->WaitNavigate(secure.url("secure.localhost", "/form")));
        EXPECT_EQ(c.submit(), c.sent);
        EXPECT_TRUE(fake.server().requestsTo("site.localhost", "/in-the-clear").empty());
        const auto posts = secure.requestsTo("secure.localhost", "/secure-post");
        ASSERT_EQ(posts.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(posts[0].body, "password=secret&go=go");
        }
    }
}

} // namespace

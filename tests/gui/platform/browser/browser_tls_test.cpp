#include "browser_fixture.h"

#include "platform/http_client.h"
#include "tests/fakes/fake_server.h"
#include "tests/fakes/reply.h"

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

} // namespace

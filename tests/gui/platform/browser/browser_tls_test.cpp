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

} // namespace

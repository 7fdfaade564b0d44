/*
 * Checks HttpClient's certificate checks against a fake server that serves HTTPS for a given list
 * of host names and issues its own authority file. A client trusts that server only when it is
 * given the server's caFile, either per client through settings or for the whole process through
 * SetDefaultCaFile. Even then it trusts the server only for a host its certificate names. A
 * refused handshake leaves the server with no recorded request.
 */
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <gtest/gtest.h>

using fakes::FakeServer;
using fakes::Reply;
using platform::HttpClient;

namespace {

constexpr char kApiHost[] = "api.twitter.localhost";

class HttpTls : public ::testing::Test {
  protected:
    // The fixture's certificate is made for these two hosts, and the test below shows that another
    // name under the same parent is refused.
    HttpTls() : server({kApiHost, "upload.twitter.localhost"}) {
        server.get("*", "/hello", Reply::Page("secure"));
    }
    // The default authority is process-wide, so it is cleared after each test to keep one test's
    // trust from reaching the next.
    ~HttpTls() override { HttpClient::SetDefaultCaFile(""); }

    FakeServer server;
};

} // namespace

TEST_F(HttpTls, AcceptsTheTestAuthorityForANamedHost) {
    HttpClient client;
    client.settings().caFile = server.caFile();
    for (const char* host : {kApiHost, "upload.twitter.localhost"}) {
        const auto response = client.get(server.url(host, "/hello"));
        ASSERT_TRUE(response.ok()) << host << ": " << response.error;
        EXPECT_EQ(response.body, "secure");
    }
    EXPECT_EQ(server.url(kApiHost, "/").rfind("https://", 0), 0u);
}

TEST_F(HttpTls, RefusesAHostNameTheCertificateDoesNotName) {
    HttpClient client;
    client.settings().caFile = server.caFile();
    const auto response = client.get(server.url("evil.twitter.localhost", "/hello"));
    EXPECT_FALSE(response.ok());
    // Status 0 and an empty body mean that no HTTP answer was read at all.
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTls, RefusesAnAuthorityTheClientDoesNotTrust) {
    // A second server has its own authority, so trusting that authority does not cover the
    // fixture's certificate.
    FakeServer stranger({kApiHost});
    HttpClient client;
    client.settings().caFile = stranger.caFile();
    EXPECT_FALSE(client.get(server.url(kApiHost, "/hello")).ok());

    // With no caFile set, the test authority is not trusted either.
    HttpClient systemRoots;
    EXPECT_FALSE(systemRoots.get(server.url(kApiHost, "/hello")).ok());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTls, ProcessWideAuthorityServesClientsThatNameNone) {
    HttpClient::SetDefaultCaFile(server.caFile());
    HttpClient client;
    const auto response = client.get(server.url(kApiHost, "/hello"));
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(HttpClient::DefaultCaFile(), server.caFile());
}

// A secure request never continues in the clear: a redirect from https to http is refused, a GET and
// a POST alike, and the plain server hears nothing; a secure hop is still followed.
TEST_F(HttpTls, RedirectFromHttpsToHttpIsRefused) {
    FakeServer plain;
    plain.on("*", "*", "/landing", Reply::Page("in the clear"));
    // A 307 keeps the method and the body, so following it would carry the POST's form data to the
    // plain server.
    server.on("*", kApiHost, "/down", Reply::Redirect(plain.url("api.twitter.localhost", "/landing"), 307));
    server.on("*", kApiHost, "/across",
              Reply::Redirect(server.url("upload.twitter.localhost", "/hello"), 307));
    HttpClient client;
    client.settings().caFile = server.caFile();

    const auto got = client.get(server.url(kApiHost, "/down"));
    EXPECT_FALSE(got.ok());
    const auto posted = client.post(server.url(kApiHost, "/down"), "status=secret");
    EXPECT_FALSE(posted.ok());
    EXPECT_EQ(posted.body, "");
    EXPECT_TRUE(plain.requests().empty());
    // The plain address was never asked: the last answer came from the secure one.
    EXPECT_EQ(got.finalUrl, server.url(kApiHost, "/down"));
    EXPECT_EQ(posted.finalUrl, server.url(kApiHost, "/down"));

    // A redirect to another named host on the same secure server is followed to "/hello".
    const auto secure = client.get(server.url(kApiHost, "/across"));
    ASSERT_TRUE(secure.ok()) << secure.error;
    EXPECT_EQ(secure.body, "secure");
}

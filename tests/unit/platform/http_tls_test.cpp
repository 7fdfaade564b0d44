/*
 * Runs the HTTP client against a local fake TLS server whose certificate names two hosts under its
 * own test authority. Each test sets which authority the client trusts, either per client through
 * settings or for the whole process. It checks that a wrong name or an untrusted authority fails
 * before any request reaches the server.
 */
#include "platform/http_client.h"
#include "tests/fakes/fake_server.h"

#include <gtest/gtest.h>

using fakes::FakeServer;
using fakes::Reply;
using platform::HttpClient;

namespace {

constexpr char kApiHost[] = "api.twitter.localhost";

class HttpTls : public ::testing::Test {
  protected:
    HttpTls() : server({kApiHost, "upload.twitter.localhost"}) {
        server.get("*", "/hello", Reply::Page("secure"));
    }
    // The default CA file is process-wide, so each test clears it to keep it out of later tests.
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
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    // The server saw no request, so the refusal came before the request was sent.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTls, RefusesAnAuthorityTheClientDoesNotTrust) {
    FakeServer stranger({kApiHost});
    HttpClient client;
    client.settings().caFile = stranger.caFile();
    EXPECT_FALSE(client.get(server.url(kApiHost, "/hello")).ok());

    HttpClient systemRoots;
    // A client that names no CA file and has no process-wide default does not trust the test
    // authority either.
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

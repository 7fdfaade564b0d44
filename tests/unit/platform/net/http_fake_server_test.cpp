/*
 * Exercises the fake HTTP server by sending real requests through HttpClient to the URLs the
 * server hands out. Routes added with on, get and post match on method, host and path, where "*"
 * is a wildcard. The tests expect the newest matching route to win, and a request that matches no
 * route to get a 404. Every request is recorded, routed or not, so a test can inspect its host,
 * target, headers, cookies and raw body afterwards. A reply can be delayed or held until release()
 * or until the server is destroyed, and a throwing handler becomes a 500.
 */
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <gtest/gtest.h>

#include <thread>

using fakes::FakeServer;
using fakes::RecordedRequest;
using fakes::Reply;
using platform::HttpClient;

// Routes are added broadest first, so each later, narrower route has to shadow the earlier ones
// for the cases to pass.
TEST(HttpFakeServer, RoutesByHostMethodAndPathNewestFirst) {
    FakeServer server;
    server.on("*", "*", "*", Reply::Page("any"));
    server.get("blog.localhost", "/entry/*", Reply::Page("entry"));
    server.get("admin.blog.localhost", "/entry/*", Reply::Page("admin entry"));
    server.post("blog.localhost", "/entry/new", Reply::Page("posted"));
    server.get("blog.localhost", "/entry/1", Reply::Page("first"));
    HttpClient client;

    struct Case {
        std::string method, host, path, body;
    } cases[] = {
        {"GET", "blog.localhost", "/entry/1", "first"},
        {"GET", "blog.localhost", "/entry/2?x=1", "entry"},
        {"GET", "BLOG.localhost", "/entry/3", "entry"},
        {"GET", "admin.blog.localhost", "/entry/1", "admin entry"},
        {"POST", "blog.localhost", "/entry/new", "posted"},
        {"GET", "blog.localhost", "/entry/new", "entry"},
        {"GET", "other.localhost", "/entry/1", "any"},
        {"POST", "blog.localhost", "/entry", "any"},
    };
    for (const auto& c : cases) {
        const auto url = server.url(c.host, c.path);
        // Any method other than "GET" is sent as a POST with a fixed form body, and that body
        // plays no part in routing.
        const auto response = c.method == "GET" ? client.get(url) : client.post(url, "a=1");
        EXPECT_TRUE(response.ok()) << c.method << " " << c.host << c.path;
        EXPECT_EQ(response.body, c.body) << c.method << " " << c.host << c.path;
    }
}

// With no routes at all, the request is still recorded. Its target keeps the raw query with its
// percent escape, while path and query are split at the "?".
TEST(HttpFakeServer, UnroutedRequestIsRecordedAndGets404) {
    FakeServer server;
    HttpClient client;
    const auto response = client.get(server.url("nowhere.localhost", "/a/b?c=%20d&e"));
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "no route");
    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest sent = server.requests().front();
    EXPECT_EQ(sent.host, "nowhere.localhost");
    EXPECT_EQ(sent.target, "/a/b?c=%20d&e");
    EXPECT_EQ(sent.path, "/a/b");
    EXPECT_EQ(sent.query, "c=%20d&e");
    // The peer address is a field of the record, not a header, and the Host header carries the
    // port the server listens on.
    EXPECT_EQ(sent.remoteAddress, "127.0.0.1");
    EXPECT_FALSE(sent.hasHeader("REMOTE_ADDR"));
    EXPECT_EQ(sent.header("host"), "nowhere.localhost:" + std::to_string(server.port()));
}

TEST(HttpFakeServer, HandlerSeesTheRequestAndRecordsMultipartBodiesRaw) {
    FakeServer server;
    // The handler receives the parsed request, so for an N-byte body and sid=s1 the page reads
    // "N:s1".
    server.post("*", "/upload", [](const RecordedRequest& request) {
        return Reply::Page(std::to_string(request.body.size()) + ":" + request.cookie("sid"));
    });
    HttpClient client;
    // Both cookies travel in one raw header, which the server has to split at "; ".
    client.settings().extraHeaders = {"Cookie: theme=dark; sid=s1"};
    // The part holds non-ASCII bytes, so the check at the end shows the body is recorded byte for
    // byte as it was sent.
    const std::string body =
        "--b\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n\x93\xFA\r\n--b--\r\n";

    const auto response =
        client.post(server.url("blog.localhost", "/upload"), body, "multipart/form-data; boundary=b");

    EXPECT_EQ(response.body, std::to_string(body.size()) + ":s1");
    // requestsTo narrows the record to one host and path.
    const auto sent = server.requestsTo("blog.localhost", "/upload");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().body, body);
    EXPECT_EQ(sent.front().header("Content-Type"), "multipart/form-data; boundary=b");
    EXPECT_EQ(sent.front().cookie("theme"), "dark");
    EXPECT_FALSE(sent.front().hasCookie("none"));
}

// The exception does not reach the client: the server answers 500 and puts the exception's message
// in the body.
TEST(HttpFakeServer, ThrowingHandlerAnswers500) {
    FakeServer server;
    server.get("*", "/broken",
               [](const RecordedRequest&) -> Reply { throw std::runtime_error("bad fixture"); });
    HttpClient client;
    const auto response = client.get(server.url("a.localhost", "/broken"));
    EXPECT_EQ(response.status, 500);
    EXPECT_NE(response.body.find("bad fixture"), std::string::npos);
}

TEST(HttpFakeServer, PagesCarryTheirCharacterSet) {
    struct Case {
        std::string charset, bytes;
    } cases[] = {
        {"EUC-JP", "\xC6\xFC\xCB\xDC"},
        {"Shift_JIS", "\x93\xFA\x96\x7B"},
        {"UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    FakeServer server;
    HttpClient client;
    for (const auto& c : cases) {
        // "日本" in UTF-8, converted to the page's set.
        const std::string page = fakes::FromUtf8("\xE6\x97\xA5\xE6\x9C\xAC", c.charset);
        EXPECT_EQ(page, c.bytes) << c.charset;
        // Each charset gets its own path, so an earlier route never answers for a later case.
        server.get("*", "/" + c.charset, Reply::Page(page, c.charset));
        const auto response = client.get(server.url("a.localhost", "/" + c.charset));
        EXPECT_EQ(response.body, c.bytes);
        EXPECT_EQ(response.header("Content-Type"), "text/html; charset=" + c.charset);
    }
    // FromUtf8 throws for a character set name it cannot convert to.
    EXPECT_THROW(fakes::FromUtf8("x", "NO-SUCH-SET"), std::runtime_error);
}

TEST(HttpFakeServer, HeldReplyWaitsForRelease) {
    FakeServer server;
    server.get("*", "/held", Reply::Page("released").heldUntilRelease());
    std::string body;
    // The held reply blocks the client until release(), so the request runs on its own thread.
    std::thread requester([&] {
        HttpClient client;
        body = client.get(server.url("a.localhost", "/held")).body;
    });
    // The wait makes sure the release comes after the request is in; the 10-second bound only
    // keeps a failure from hanging.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    server.release();
    requester.join();
    EXPECT_EQ(body, "released");
    // Only one request was made, so waiting for a second one fails within its 1 ms limit.
    EXPECT_FALSE(server.waitForRequests(2, std::chrono::milliseconds(1)));
}

TEST(HttpFakeServer, DelayedReplyStillArrives) {
    FakeServer server;
    server.get("*", "/late", Reply::Page("late").after(std::chrono::milliseconds(50)));
    HttpClient client;
    const auto response = client.get(server.url("a.localhost", "/late"));
    EXPECT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, "late");
}

// The server lives in an inner scope so that its destructor runs while the request is still held.
// The client must then end with an error, and the thread is joined only after the server is gone.
TEST(HttpFakeServer, StoppingReleasesHeldRequests) {
    std::string error;
    std::thread requester;
    {
        FakeServer server;
        server.get("*", "/held", Reply::Held());
        // The URL is captured by value because the server is destroyed before the thread ends.
        requester = std::thread([&, url = server.url("a.localhost", "/held")] {
            HttpClient client;
            error = client.get(url).error;
        });
        ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    }
    requester.join();
    EXPECT_FALSE(error.empty());
}

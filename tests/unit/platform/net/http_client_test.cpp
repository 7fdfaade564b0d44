/*
 * Exercises HttpClient end to end against a FakeServer that listens locally, records every request
 * it receives and answers with replies registered per host and path. Each test registers replies,
 * builds a client from HttpSettings or one of its presets, sends a request, and then checks both
 * the returned response and what the server recorded. The cases cover how headers are composed,
 * exact POST bodies and the choice of Content-Type, error statuses, following and refusing
 * redirects, read time-outs, dropped or absent connections, proxy variables, the values of the
 * presets and what reset restores.
 */
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

using fakes::FakeServer;
using fakes::RecordedRequest;
using fakes::Reply;
using platform::HttpClient;
using platform::HttpSettings;

// Settings start from the MainWindow preset, then gain a referer and two raw extra header lines.
// The recorded request must carry all of them, keep the query string exactly as given, and add
// neither Accept-Encoding nor Content-Type to a GET.
TEST(HttpClient, SendsUserAgentAcceptRefererAndExtraHeaders) {
    FakeServer server;
    server.get("api.example.localhost", "/page", Reply::Page("hello"));
    HttpSettings settings = HttpSettings::MainWindow();
    settings.referer = "http://from.localhost/";
    settings.extraHeaders = {"X-Requested-With: test", "Cache-Control: no-cache"};
    HttpClient client(settings);

    // The query is already percent-encoded, and the check on sent.query below requires the client
    // to pass it on unchanged rather than encode it a second time.
    const auto response = client.get(server.url("api.example.localhost", "/page?a=1&b=%E3%81%82"));

    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    ASSERT_EQ(server.requests().size(), 1u);
    const RecordedRequest sent = server.requests().front();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.host, "api.example.localhost");
    EXPECT_EQ(sent.path, "/page");
    EXPECT_EQ(sent.query, "a=1&b=%E3%81%82");
    EXPECT_EQ(sent.header("User-Agent"), platform::kUserAgentMainWindow);
    EXPECT_EQ(sent.header("Accept"), "text/html, */*");
    EXPECT_EQ(sent.header("Referer"), "http://from.localhost/");
    EXPECT_EQ(sent.header("X-Requested-With"), "test");
    EXPECT_EQ(sent.header("Cache-Control"), "no-cache");
    EXPECT_FALSE(sent.hasHeader("Accept-Encoding"));
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
}

TEST(HttpClient, PostsTheExactBodyBytesWithTheContentType) {
    FakeServer server;
    server.post("*", "/submit", Reply::Page("done"));
    HttpClient client;
    // The length 19 is passed explicitly because the literal holds an embedded NUL: 13 ASCII
    // characters, four raw bytes, then two more. Without the length the string would end at that
    // NUL, and the test would no longer send a binary body.
    const std::string body("a=%88%9F&raw=\x88\x9F\x00\xFF+b", 19);
    // setting is the client's contentType, given is the type passed to post and expected is what
    // the server must see. Reading the rows: with both empty the form-urlencoded default is sent,
    // a setting alone is used as is, and a type given to the call wins over the setting.
    struct Case {
        std::string setting, given, expected;
    } cases[] = {
        {"", "", "application/x-www-form-urlencoded"},
        {"multipart/form-data; boundary=xyz", "", "multipart/form-data; boundary=xyz"},
        {"text/plain", "application/x-www-form-urlencoded; charset=utf-8",
         "application/x-www-form-urlencoded; charset=utf-8"},
    };
    for (const auto& c : cases) {
        // Cleared on each round so that requests().front() is the request of this case alone, not
        // one left from an earlier row.
        server.clearRequests();
        client.settings().contentType = c.setting;
        // An empty given selects the two-argument overload, so only the setting, or the default
        // when the setting is empty too, can decide the header.
        const auto response = c.given.empty()
                                  ? client.post(server.url("blog.localhost", "/submit"), body)
                                  : client.post(server.url("blog.localhost", "/submit"), body, c.given);
        ASSERT_TRUE(response.ok()) << response.error;
        ASSERT_EQ(server.requests().size(), 1u);
        const auto sent = server.requests().front();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.body, body);
        EXPECT_EQ(sent.header("Content-Type"), c.expected);
        // Content-Length must count the raw bytes, 19 here, including the NUL and the high bytes,
        // and no Expect header may precede the body.
        EXPECT_EQ(sent.header("Content-Length"), std::to_string(body.size()));
        EXPECT_FALSE(sent.hasHeader("Expect"));
    }
}

// An empty body still goes out as a POST that declares a Content-Length of 0, and the server
// records an empty body.
TEST(HttpClient, EmptyPostSendsZeroLength) {
    FakeServer server;
    server.post("*", "/empty", Reply::Page("ok"));
    HttpClient client;
    ASSERT_TRUE(client.post(server.url("a.localhost", "/empty"), "").ok());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().header("Content-Length"), "0");
    EXPECT_EQ(server.requests().front().body, "");
}

// A non-2xx status makes ok() false yet keeps the status, the body and the headers. error carries
// the status line text, and timedOut stays false because an answer did arrive.
TEST(HttpClient, ErrorStatusIsAFailureWithItsStatusLineAndBody) {
    FakeServer server;
    server.get("*", "/missing", Reply::Status(404, "not here"));
    server.post("*", "/denied", Reply::Status(401, "{\"errors\":1}").withContentType("application/json"));
    HttpClient client;

    const auto missing = client.get(server.url("x.localhost", "/missing"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing.body, "not here");
    EXPECT_FALSE(missing.timedOut);

    const auto denied = client.post(server.url("x.localhost", "/denied"), "a=b");
    EXPECT_FALSE(denied.ok());
    EXPECT_NE(denied.error.find("401"), std::string::npos);
    EXPECT_EQ(denied.body, "{\"errors\":1}");
    // The header set by withContentType is looked up here with a lower-case name.
    EXPECT_EQ(denied.header("content-type"), "application/json");
}

// The Runtime preset follows redirects. finalUrl must be the redirect target including its query,
// and header lookups see only the final answer, so the first hop's Location reads empty. Exactly
// one request may reach the target.
TEST(HttpClient, FollowsRedirectsAcrossHostsWhenAsked) {
    FakeServer server;
    server.get("old.localhost", "/start", Reply::Redirect(server.url("new.localhost", "/end?x=1")));
    server.get("new.localhost", "/end", Reply::Page("arrived").withHeader("X-Final", "yes"));
    HttpClient client(HttpSettings::Runtime());

    const auto response = client.get(server.url("old.localhost", "/start"));

    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "arrived");
    EXPECT_EQ(response.finalUrl, server.url("new.localhost", "/end?x=1"));
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(response.header("X-Final"), "yes");
    EXPECT_EQ(response.header("Location"), "");
    EXPECT_EQ(server.requestsTo("new.localhost", "/end").size(), 1u);
}

// The UsageLog preset does not follow redirects, so a 302 comes back as a failure that keeps
// status 302 and its Location. Only one request is made, and the cookie set by that answer is
// still stored in the jar.
TEST(HttpClient, WithoutRedirectsA302IsAFailureThatShowsTheCode) {
    FakeServer server;
    server.post("*", "/login.php", Reply::Redirect("/home.php", 302).withCookie("sid=1"));
    HttpClient client(HttpSettings::UsageLog());

    const auto response = client.post(server.url("short.localhost", "/login.php"), "password=x");

    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 302);
    EXPECT_NE(response.error.find("302"), std::string::npos);
    EXPECT_EQ(response.header("Location"), "/home.php");
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(client.cookies().find("sid").has_value());
}

// The reply redirects to its own path, so following it never reaches a final answer. The client
// has to stop at its hop limit and report an error instead of hanging.
TEST(HttpClient, RedirectLoopEndsAsAFailure) {
    FakeServer server;
    server.get("*", "/loop", Reply::Redirect("/loop"));
    HttpClient client;
    const auto response = client.get(server.url("loop.localhost", "/loop"));
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(response.error.empty());
}

// A Location with the file scheme must not be followed. The result is a failure whose body stays
// empty.
TEST(HttpClient, RedirectToAnotherSchemeIsRefused) {
    FakeServer server;
    server.get("*", "/file", Reply::Redirect("file:///etc/passwd"));
    HttpClient client;
    const auto response = client.get(server.url("a.localhost", "/file"));
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.body, "");
}

// A redirect the client refuses (to another scheme, or one hop too many) reports as the final address
// the one whose answer it was, never the address it was not let go to.
TEST(HttpClient, RefusedRedirectReportsTheAddressOfTheLastAnswer) {
    FakeServer server;
    server.get("*", "/file", Reply::Redirect("file:///etc/passwd"));
    // Each /hop answer redirects to the same path with n raised by one. The value is read from the
    // query after skipping its two leading characters "n=", so the chain has no end and only the
    // client's hop limit stops it.
    server.get("*", "/hop", [](const fakes::RecordedRequest& request) {
        return Reply::Redirect("/hop?n=" + std::to_string(std::atoi(request.query.c_str() + 2) + 1));
    });
    for (const char* path : {"/file", "/hop?n=0"}) {
        SCOPED_TRACE(path);
        server.clearRequests();
        HttpClient client(HttpSettings::Runtime());
        const auto response = client.get(server.url("a.localhost", path));
        EXPECT_FALSE(response.ok());
        ASSERT_FALSE(server.requests().empty());
        // The last recorded request is the one whose answer the client got last. Its target,
        // rebuilt into a URL, must equal finalUrl: for example /file when the scheme was refused.
        EXPECT_EQ(response.finalUrl, server.url("a.localhost", server.requests().back().target));
    }
}

// A held reply never answers until release(). With a 200 ms read time-out the client gives up with
// timedOut, status 0 and the fixed message, and a later request on the same client must still
// succeed.
TEST(HttpClient, ReadTimeOutEndsASilentServer) {
    FakeServer server;
    server.get("*", "/slow", Reply::Held());
    server.get("*", "/fast", Reply::Page("quick"));
    HttpSettings settings;
    settings.readTimeout = std::chrono::milliseconds(200);
    HttpClient client(settings);

    const auto response = client.get(server.url("slow.localhost", "/slow"));
    server.release();

    EXPECT_FALSE(response.ok());
    EXPECT_TRUE(response.timedOut);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error, "Read timed out");
    const auto next = client.get(server.url("slow.localhost", "/fast"));
    EXPECT_TRUE(next.ok()) << next.error;
    EXPECT_EQ(next.body, "quick");
}

// A Dropped reply closes without any answer, so the status stays 0. cutAfter ends the 5000-byte
// page early, after its status of 200 has already been read, and that response must still count as
// a failure.
TEST(HttpClient, DroppedConnectionIsATransportFailure) {
    FakeServer server;
    server.get("*", "/drop", Reply::Dropped());
    Reply cut = Reply::Page(std::string(5000, 'x'));
    cut.cutAfter = 100;
    server.get("*", "/cut", cut);

    HttpClient dropped;
    const auto none = dropped.get(server.url("a.localhost", "/drop"));
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.status, 0);
    EXPECT_FALSE(none.error.empty());
    EXPECT_FALSE(none.timedOut);

    // A separate client is used, so the cut answer is not sent over a connection left behind by
    // the drop test.
    HttpClient partial;
    const auto half = partial.get(server.url("a.localhost", "/cut"));
    EXPECT_FALSE(half.ok());
    EXPECT_EQ(half.status, 200);
    EXPECT_FALSE(half.error.empty());
}

// Building and then destroying a server inside the block leaves a port that nothing listens on.
// The user-facing error must contain no digits, while errorDetail must name the port.
TEST(HttpClient, NoServerIsATransportFailure) {
    int port = 0;
    {
        FakeServer gone;
        port = gone.port();
    }
    HttpClient client;
    const auto response = client.get("http://nobody.localhost:" + std::to_string(port) + "/");
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(response.error.find_first_of("0123456789"), std::string::npos) << response.error;
    EXPECT_NE(response.errorDetail.find(std::to_string(port)), std::string::npos) << response.errorDetail;
}

TEST(HttpClient, IgnoresProxyVariablesAndStaysOnLoopback) {
    FakeServer proxy;
    proxy.on("*", "*", "*", Reply::Page("from the proxy"));
    FakeServer server;
    server.get("direct.localhost", "/", Reply::Page("direct"));
    const std::string proxyUrl = proxy.url("127.0.0.1", "");
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"})
        setenv(name, proxyUrl.c_str(), 1);

    HttpClient client;
    const auto response = client.get(server.url("direct.localhost"));

    // The variables are unset before any ASSERT that could return early, so they do not leak into
    // later tests.
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"})
        unsetenv(name);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, "direct");
    EXPECT_TRUE(proxy.requests().empty());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().remoteAddress, "127.0.0.1");
}

// The first row is the default-constructed settings, which carry the same time-out, redirect flag
// and user agent as Runtime. UsageLog alone does not follow redirects. Every preset shares the
// same Accept value and an empty referer and extra header list.
TEST(HttpSettings, PresetsCarryTheirTimeOutsRedirectsAndUserAgents) {
    using std::chrono::milliseconds;
    struct Case {
        HttpSettings settings;
        milliseconds readTimeout;
        bool followRedirects;
        std::string userAgent;
    } cases[] = {
        {HttpSettings(), milliseconds(30000), true, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"},
        {HttpSettings::Runtime(), milliseconds(30000), true,
         "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"},
        {HttpSettings::MainWindow(), milliseconds(30000), true,
         "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.2; .NET CLR 1.1.4322)"},
        {HttpSettings::UsageLog(), milliseconds(15000), false, "Quorvel"},
        {HttpSettings::TokenClient(), milliseconds(10000), true,
         "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.2; .NET CLR 1.1.4322)"},
        {HttpSettings::Updater(), milliseconds(60000), true,
         "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.settings.readTimeout, c.readTimeout) << c.userAgent;
        EXPECT_EQ(c.settings.followRedirects, c.followRedirects) << c.userAgent;
        EXPECT_EQ(c.settings.userAgent, c.userAgent);
        EXPECT_EQ(c.settings.accept, "text/html, */*");
        EXPECT_TRUE(c.settings.referer.empty());
        EXPECT_TRUE(c.settings.extraHeaders.empty());
    }
}

// reset drops the UsageLog settings, the referer added to them and the cookie jar. Afterwards
// followRedirects is true and the user agent is the Runtime one, and the next request carries
// neither the old cookie nor a Referer.
TEST(HttpClient, ResetGivesFreshSettingsAndNoCookies) {
    FakeServer server;
    server.get("*", "/set", Reply::Page("set").withCookie("sid=abc; Path=/"));
    server.get("*", "/echo", Reply::Page("echo"));
    HttpClient client(HttpSettings::UsageLog());
    client.settings().referer = "http://r.localhost/";
    ASSERT_TRUE(client.get(server.url("a.localhost", "/set")).ok());
    ASSERT_TRUE(client.cookies().find("sid").has_value());

    client.reset();
    ASSERT_TRUE(client.get(server.url("a.localhost", "/echo")).ok());

    EXPECT_TRUE(client.cookies().all().empty());
    EXPECT_TRUE(client.settings().followRedirects);
    EXPECT_EQ(client.settings().userAgent, platform::kUserAgentRuntime);
    const auto echo = server.requestsTo("a.localhost", "/echo");
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_FALSE(echo.front().hasCookie("sid"));
    EXPECT_FALSE(echo.front().hasHeader("Referer"));
    EXPECT_EQ(echo.front().header("User-Agent"), platform::kUserAgentRuntime);
}

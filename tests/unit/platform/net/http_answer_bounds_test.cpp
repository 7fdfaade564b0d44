/*
 * Checks how the HTTP client bounds an answer from a local fake server. It covers a read time-out
 * over the whole answer, a size bound chosen by answer kind, and a wait hook asked while an answer
 * is awaited. After each failure, a further request on the same client shows that the client still
 * works.
 */
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <gtest/gtest.h>

using fakes::FakeServer;
using fakes::Reply;
using platform::AnswerKind;
using platform::AnswerSizeBound;
using platform::HttpClient;
using platform::HttpSettings;

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

} // namespace

TEST(HttpAnswerBounds, TricklingServerEndsAtTheReadTimeOutAndTheClientGoesOn) {
    FakeServer server;
    // 400 bytes 25 ms apart: ten seconds of answer that is never silent for long.
    server.on("*", "*", "/trickle", Reply::Trickle(std::string(400, 't'), std::chrono::milliseconds(25)));
    server.get("*", "/fast", Reply::Page("quick"));
    HttpSettings settings;
    settings.readTimeout = std::chrono::milliseconds(300);
    HttpClient client(settings);

    for (const bool post : {false, true}) {
        const auto response = post ? client.post(server.url("slow.localhost", "/trickle"), "a=1")
                                   : client.get(server.url("slow.localhost", "/trickle"));

        EXPECT_FALSE(response.ok()) << post;
        EXPECT_TRUE(response.timedOut) << post;
        EXPECT_EQ(response.error, "Read timed out") << post;
        EXPECT_EQ(response.body, "") << post;
    }
    // Replacing the POST route and restoring the default time-out lets the same client be checked
    // on quick answers.
    server.on("POST", "*", "/trickle", Reply::Page("posted"));
    client.settings().readTimeout = HttpSettings().readTimeout;
    EXPECT_EQ(client.get(server.url("slow.localhost", "/fast")).body, "quick");
    EXPECT_EQ(client.post(server.url("slow.localhost", "/trickle"), "a=1").body, "posted");
}

TEST(HttpAnswerBounds, FloodingServerFailsTheRequestAtItsKindsBound) {
    FakeServer server;
    // Each case floods a fresh path, with or without an announced length, and the length is judged
    // by the kind's bound: twice the Feed bound still fits as a Page. An answer over its bound
    // fails with tooLarge and an empty body, whether it was announced or found while reading.
    struct Case {
        AnswerKind kind;
        std::size_t bytes;
        bool announced;
        bool fits;
    } cases[] = {
        {AnswerKind::Feed, AnswerSizeBound(AnswerKind::Feed) + 1, false, false},
        {AnswerKind::Feed, AnswerSizeBound(AnswerKind::Feed) + 1, true, false},
        {AnswerKind::Feed, AnswerSizeBound(AnswerKind::Feed), false, true},
        {AnswerKind::Page, 2 * AnswerSizeBound(AnswerKind::Feed), false, true},
        {AnswerKind::Page, AnswerSizeBound(AnswerKind::Page) + kMiB, false, false},
        {AnswerKind::Page, AnswerSizeBound(AnswerKind::Page) + 1, true, false},
    };
    HttpClient client;
    int number = 0;
    for (const auto& c : cases) {
        const std::string path = "/flood" + std::to_string(++number);
        server.get("*", path, Reply::Flood(c.bytes, c.announced));

        const auto response = client.get(server.url("flood.localhost", path), c.kind);

        EXPECT_EQ(response.ok(), c.fits) << number << ": " << response.error;
        EXPECT_EQ(response.tooLarge, !c.fits) << number;
        EXPECT_EQ(response.body.size(), c.fits ? c.bytes : 0u) << number;
        EXPECT_EQ(response.error, c.fits ? "" : "Answer too large") << number;
    }
    server.get("*", "/after", Reply::Page("fine"));
    // A plain request after the floods still succeeds on the same client.
    EXPECT_EQ(client.get(server.url("flood.localhost", "/after")).body, "fine");
}

TEST(HttpAnswerBounds, BoundsGrowFromFeedToPageToFile) {
    EXPECT_LT(AnswerSizeBound(AnswerKind::Feed), AnswerSizeBound(AnswerKind::Page));
    EXPECT_LT(AnswerSizeBound(AnswerKind::Page), AnswerSizeBound(AnswerKind::File));
}

TEST(HttpWaitHook, IsAskedWhileTheAnswerIsAwaitedAndCanGiveTheRequestUp) {
    FakeServer server;
    server.get("*", "/held", Reply::Held());
    HttpClient client;
    int calls = 0;
    // Returning true on the third call gives the request up while the held reply is still
    // unanswered.
    client.setWaitHook([&calls] { return ++calls == 3; });

    const auto response = client.get(server.url("held.localhost", "/held"));
    // The held reply is let go only after get has returned, so get cannot have ended on an answer.
    server.release();

    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(response.abandoned);
    EXPECT_FALSE(response.timedOut);
    EXPECT_FALSE(response.ok());
    // An abandoned request is not a time-out and has no status.
    EXPECT_EQ(response.status, 0);
}

TEST(HttpWaitHook, RequestsAndResetsFromInsideTheHookDoNotDisturbTheRequestInProgress) {
    FakeServer server;
    server.get("*", "/slow", Reply::Page("slow answer").after(std::chrono::milliseconds(300)));
    server.get("*", "/other", Reply::Page("other"));
    HttpClient client;
    platform::Cookie session;
    session.domain = "hook.localhost";
    session.name = "session";
    session.value = "1";
    client.cookies().set(session);
    platform::HttpResponse nested;
    bool asked = false;
    // On its first call, the hook sends a nested request and resets the client with new settings,
    // then lets the outer request go on.
    client.setWaitHook([&] {
        if (!asked) {
            asked = true;
            nested = client.get(server.url("hook.localhost", "/other"));
            HttpSettings fresh;
            fresh.userAgent = "after reset";
            client.reset(fresh);
        }
        return false;
    });

    const auto response = client.get(server.url("hook.localhost", "/slow"));

    ASSERT_TRUE(asked);
    EXPECT_EQ(response.body, "slow answer") << response.error;
    // The nested request fails without reaching the server, while the outer one still gets its
    // answer.
    EXPECT_FALSE(nested.ok());
    EXPECT_EQ(server.requestsTo("hook.localhost", "/other").size(), 0u);
    client.setWaitHook({});
    ASSERT_TRUE(client.get(server.url("hook.localhost", "/other")).ok());
    // Afterwards the reset has taken effect: the new User-Agent is sent, and the cookie set before
    // the reset is gone.
    EXPECT_EQ(server.requestsTo("hook.localhost", "/other").front().header("User-Agent"), "after reset");
    EXPECT_FALSE(server.requestsTo("hook.localhost", "/other").front().hasHeader("Cookie"));
}

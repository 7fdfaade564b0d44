#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"
#include "tests/support/once_when.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

using fakes::FakeServer;
using fakes::Reply;
using platform::HttpClient;
using platform::HttpSettings;

namespace {

constexpr std::chrono::milliseconds kReadTimeout{1000};

// What a modal dialog does to a waiting request: a loop of its own, here opened from the wait hook and
// held open until `closeAfter` has passed; in it `act` runs once `ready` holds.
void HoldNestedLoop(
    std::chrono::milliseconds closeAfter, std::function<bool()> ready = [] { return true; },
    std::function<void()> act = [] {}) {
    QEventLoop dialog;
    OnceWhen(&dialog, std::move(ready), std::move(act));
    QTimer::singleShot(closeAfter, &dialog, &QEventLoop::quit);
    dialog.exec();
}

} // namespace

// The server answers at once while a nested loop keeps the window busy far beyond the read time-out:
// the request is the server's answer, not a time-out, for a post (a tweet) and for a page.
TEST(HttpNestedLoop, AnAnswerThatCameWhileANestedLoopRanIsTheServersAnswer) {
    FakeServer server;
    server.post("*", "/update", Reply::Page("accepted").heldUntilRelease());
    server.get("*", "/page", Reply::Page("shown").heldUntilRelease());
    HttpSettings settings;
    settings.readTimeout = kReadTimeout;
    HttpClient client(settings);
    for (const bool post : {true, false}) {
        SCOPED_TRACE(post);
        const std::size_t answered = server.requests().size();
        bool opened = false;
        client.setWaitHook([&] {
            if (!opened) {
                opened = true;
                // The server answers as soon as it has the request; the loop stays open far longer.
                HoldNestedLoop(
                    3 * kReadTimeout, [&] { return server.requests().size() == answered + 1; },
                    [&] { server.release(); });
            }
            return false;
        });

        const auto response = post ? client.post(server.url("api.localhost", "/update"), "status=hi")
                                   : client.get(server.url("api.localhost", "/page"));

        EXPECT_TRUE(opened);
        EXPECT_TRUE(response.ok()) << response.error;
        EXPECT_FALSE(response.timedOut);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, post ? "accepted" : "shown");
    }
    EXPECT_EQ(server.requestsTo("api.localhost", "/update").size(), 1u);
}

// A server that stays silent is still ended at the read time-out when a nested loop runs meanwhile,
// and the request is not sent again.
TEST(HttpNestedLoop, ASilentServerStillTimesOutWhileANestedLoopRuns) {
    FakeServer server;
    server.post("*", "/update", Reply::Held());
    HttpSettings settings;
    settings.readTimeout = std::chrono::milliseconds(200);
    HttpClient client(settings);
    bool opened = false;
    client.setWaitHook([&] {
        if (!opened) {
            opened = true;
            HoldNestedLoop(5 * settings.readTimeout);
        }
        return false;
    });

    const auto response = client.post(server.url("api.localhost", "/update"), "status=hi");
    server.release();

    EXPECT_TRUE(opened);
    EXPECT_TRUE(response.timedOut);
    EXPECT_EQ(response.error, "Read timed out");
    EXPECT_EQ(server.requestsTo("api.localhost", "/update").size(), 1u);
}

// A handler that runs inside a wait makes a request on another client, which waits on top of the
// first: the first one's answer comes meanwhile and stands, and both answers are whole.
TEST(HttpNestedLoop, AnAnswerThatCameDuringANestedRequestStands) {
    FakeServer server;
    server.get("*", "/outer", Reply::Page("outer answer").heldUntilRelease());
    server.get("*", "/inner", Reply::Page("inner answer").heldUntilRelease());
    HttpClient outer;
    HttpClient inner;
    platform::HttpResponse innerResponse;
    bool entered = false;
    outer.setWaitHook([&] {
        if (!entered) {
            entered = true;
            // Both answers go once both requests are in.
            inner.setWaitHook([&] {
                if (server.requests().size() == 2)
                    server.release();
                return false;
            });
            innerResponse = inner.get(server.url("api.localhost", "/inner"));
        }
        return false;
    });

    const auto response = outer.get(server.url("api.localhost", "/outer"));

    EXPECT_TRUE(entered);
    EXPECT_EQ(response.body, "outer answer") << response.error;
    EXPECT_EQ(innerResponse.body, "inner answer") << innerResponse.error;
}

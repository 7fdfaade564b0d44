// The window's clients wait on the event loop (they have a wait hook and run on the application's
// thread): redirects, size bounds, dropped connections, silences and several requests in a row
// behave there as on the blocking path.
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using fakes::FakeServer;
using fakes::Reply;
using platform::AnswerKind;
using platform::HttpClient;
using platform::HttpResponse;
using platform::HttpSettings;

namespace {

constexpr std::chrono::milliseconds kReadTimeout{1000};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HttpOnEventLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        HttpSettings settings;
        settings.readTimeout = kReadTimeout;
        client.reset(settings);
        client.setWaitHook([this] {
            ++hookCalls;
            return false;
        });
    }

    FakeServer server;
    HttpClient client;
    int hookCalls = 0;
};

} // namespace

TEST_F(HttpOnEventLoop, FollowsARedirectAcrossHostsRequestAfterRequest) {
    server.get("old.localhost", "/start", Reply::Redirect(server.url("new.localhost", "/end")));
    server.get("new.localhost", "/end", Reply::Page("arrived").after(std::chrono::milliseconds(200)));

    for (int round = 0; round < 3; ++round) {
        const HttpResponse response = client.get(server.url("old.localhost", "/start"));
        EXPECT_EQ(response.body, "arrived") << round << ": " << response.error;
        EXPECT_EQ(response.finalUrl, server.url("new.localhost", "/end")) << round;
    }
    EXPECT_GT(hookCalls, 0);
    EXPECT_EQ(server.requestsTo("new.localhost", "/end").size(), 3u);
}

TEST_F(HttpOnEventLoop, EndsFailedAnswersAsTheBlockingPathDoes) {
    server.get("*", "/flood", Reply::Flood(platform::AnswerSizeBound(AnswerKind::Feed) + 1, false));
    server.get("*", "/dropped", Reply::Dropped());
    server.get("*", "/silent", Reply::Held());
    // Bytes keep coming, but the whole answer takes twice the read time-out.
    server.get("*", "/trickle", Reply::Trickle(std::string(40, 't'), kReadTimeout / 20));

    const HttpResponse flood = client.get(server.url("bad.localhost", "/flood"), AnswerKind::Feed);
    EXPECT_TRUE(flood.tooLarge);
    EXPECT_EQ(flood.error, "Answer too large");
    const HttpResponse dropped = client.get(server.url("bad.localhost", "/dropped"));
    EXPECT_FALSE(dropped.ok());
    EXPECT_FALSE(dropped.timedOut);
    const HttpResponse silent = client.get(server.url("bad.localhost", "/silent"));
    server.release();
    EXPECT_TRUE(silent.timedOut);
    EXPECT_EQ(silent.error, "Read timed out");
    const HttpResponse trickle = client.get(server.url("bad.localhost", "/trickle"));
    EXPECT_TRUE(trickle.timedOut);
    EXPECT_TRUE(trickle.body.empty());
}

TEST_F(HttpOnEventLoop, ADownloadThatKeepsMovingOutlivesTheReadTimeOut) {
    const QTemporaryDir folder;
    const std::filesystem::path target = folder.filePath(QStringLiteral("file.bin")).toStdString();
    // Gaps a twentieth of the time-out, the whole answer twice as long as it.
    const std::string body(40, 'b');
    server.get("*", "/slow", Reply::Trickle(body, kReadTimeout / 20));

    const HttpResponse response = client.downloadToFile(server.url("update.localhost", "/slow"), target);

    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(ReadFile(target), body);
}

/*
 * Tests the Twitter client end to end against a fake API and warm-up portal, first over plain HTTP
 * and then over TLS. Each tweet first fetches the portal page, unless its address is empty, and
 * then posts a signed status. The fake checks that status and records it with any problems it
 * found. TweetResult reports sent, unauthorized, abandoned and mayHaveGoneOut, plus an error text
 * that must not contain the secrets. Tests script the fake's next answer, and the client's wait
 * hook and hold-back predicate let a test give up a request while it waits or before it goes out.
 */
#include "tests/fakes/twitter_fake.h"
#include "twitter/twitter_client.h"
#include "twitter/twitter_run_tweet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Consumer key, consumer secret, access token and token secret, in that order; the fake uses them
// to check each signature.
const fakes::TwitterFake::Keys kKeys = {"ConsumerKey000000001", "ConsumerSecret0000000000000000000000000001",
                                        "12345-AccessToken", "TokenSecret0000000000000000000000000000001"};
const TwitterCredentials kAccount = {kKeys.token, kKeys.tokenSecret};

// The client against the Twitter fake over plain HTTP.
class TweetClientTest : public ::testing::Test {
  protected:
    TwitterSettings Settings() const {
        return {fake.apiAddress(), fake.warmUpAddress(), kKeys.consumerKey, kKeys.consumerSecret};
    }

    fakes::FakeServer server;
    fakes::TwitterFake fake{server, "api.twitter.localhost", "portal.localhost", kKeys};
};

// The consumer key is not checked here; the consumer secret and both token values must stay out of
// error texts.
void ExpectNoSecretIn(const std::string& text) {
    for (const auto& secret : {kKeys.consumerSecret, kKeys.token, kKeys.tokenSecret})
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

} // namespace

TEST_F(TweetClientTest, SendsOneSoundlySignedTweetAfterTheWarmUp) {
    TwitterClient client(Settings());
    // Mixes reserved and unreserved characters to check how the status is encoded in the signed
    // body.
    const std::string text = "a b+c~*()!$@',&=%";
    const auto result = client.Tweet(text, kAccount);
    EXPECT_TRUE(result.sent) << result.error;
    EXPECT_FALSE(result.unauthorized);
    const auto tweets = fake.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    EXPECT_TRUE(tweets[0].valid()) << ::testing::PrintToString(tweets[0].problems);
    EXPECT_EQ(tweets[0].status, text);
    // A space becomes %20 and a plus becomes %2B; of these characters, only the tilde stays as it
    // is.
    EXPECT_NE(tweets[0].request.body.find("&status=a%20b%2Bc~%2A%28%29%21%24%40%27%2C%26%3D%25"),
              std::string::npos)
        << tweets[0].request.body;
    EXPECT_EQ(tweets[0].request.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(fake.warmUps(), 1u);
}

TEST_F(TweetClientTest, JapaneseRunTweetIsCutToNinetyCharactersAndArrivesAsUtf8) {
    std::string title = "A";
    std::string expected = "A";
    // The title is A plus 94 two-byte sequences. The expected text keeps A plus the first 89 of
    // them as three-byte UTF-8 sequences, 90 characters in all, followed by a space and the
    // address.
    for (int i = 0; i < 94; ++i) {
        title += "\x82\xA0";
        if (i < 89)
            expected += "\xE3\x81\x82";
    }
    const std::string address = "http://blog.localhost/entry/1.html";
    TwitterClient client(Settings());
    EXPECT_TRUE(client.Tweet(RunTweetText(title, address), kAccount).sent);
    const auto tweets = fake.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    EXPECT_TRUE(tweets[0].valid()) << ::testing::PrintToString(tweets[0].problems);
    EXPECT_EQ(tweets[0].status, expected + " " + address);
}

TEST_F(TweetClientTest, EveryAnswerButTwoHundredIsAFailedTweet) {
    using Answer = fakes::TwitterFake::Answer;
    struct Case {
        Answer answer;
        bool unauthorized;
    } cases[] = {{Answer::Unauthorized, true},
                 {Answer::Forbidden, false},
                 {Answer::ServerError, false},
                 {Answer::Dropped, false}};
    TwitterClient client(Settings());
    // A running count of warm-ups across the cases on one client.
    std::size_t warmUps = 0;
    for (const auto& c : cases) {
        fake.answerNext(c.answer);
        const auto result = client.Tweet("hello", kAccount);
        EXPECT_FALSE(result.sent) << static_cast<int>(c.answer);
        EXPECT_EQ(result.unauthorized, c.unauthorized) << static_cast<int>(c.answer);
        EXPECT_FALSE(result.abandoned) << static_cast<int>(c.answer);
        EXPECT_FALSE(result.error.empty());
        ExpectNoSecretIn(result.error);
        // One warm-up before the tweet and one after the failure, with a client created anew.
        warmUps += 2;
        EXPECT_EQ(fake.warmUps(), warmUps);
    }
    // The fake records all four failed tweets, the dropped one included.
    EXPECT_EQ(fake.tweets().size(), 4u);
    // After four failures, the same client still sends.
    EXPECT_TRUE(client.Tweet("after the failures", kAccount).sent);
}

TEST_F(TweetClientTest, ATimeOutIsAFailedTweet) {
    TwitterClient client(Settings());
    auto settings = platform::HttpSettings::Runtime();
    // The fake's slow answer outlasts this 300 ms read timeout.
    settings.readTimeout = std::chrono::milliseconds(300);
    client.setClientSettings(settings);
    fake.answerNext(fakes::TwitterFake::Answer::Slow);
    const auto result = client.Tweet("slow", kAccount);
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.unauthorized);
    EXPECT_FALSE(result.error.empty());
}

// The client's wait hook runs while a request waits and gives it up once it answers true (a quit
// whose grace ran out): a warm-up given up sends no tweet; a tweet given up is not sent, may have gone
// out, and starts no further request.
TEST_F(TweetClientTest, ARequestGivenUpWhileItWaitsEndsTheTweetAbandoned) {
    struct Case {
        const char* held;
        std::size_t tweets;
    } cases[] = {{"warm-up", 0}, {"tweet", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Each case gets a fresh server and fake, so the held reply does not block the fixture's
        // fake.
        fakes::FakeServer heldServer;
        fakes::TwitterFake heldFake(heldServer, "api.twitter.localhost", "portal.localhost", kKeys);
        if (c.tweets == 0)
            heldServer.get("portal.localhost", fakes::TwitterFake::kWarmUpPath, fakes::Reply::Held());
        else
            heldFake.answerNext(fakes::TwitterFake::Answer::Held);
        TwitterClient client(
            {heldFake.apiAddress(), heldFake.warmUpAddress(), kKeys.consumerKey, kKeys.consumerSecret});
        // Gives up once the held request has reached the fake.
        client.setWaitHook([&] { return heldFake.warmUps() == 1 && heldFake.tweets().size() == c.tweets; });
        const TweetResult result = client.Tweet("given up", kAccount);
        // Releases the held reply only after Tweet has returned, so the result comes from the hook
        // and not from an answer.
        heldServer.release();

        EXPECT_FALSE(result.sent);
        EXPECT_FALSE(result.unauthorized);
        EXPECT_TRUE(result.abandoned);
        EXPECT_EQ(result.mayHaveGoneOut, c.tweets == 1);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(heldFake.tweets().size(), c.tweets);
        EXPECT_EQ(heldFake.warmUps(), 1u);
    }
}

// Held back once the warm-up has ended, the tweet is given up before it goes out.
TEST_F(TweetClientTest, ATweetHeldBackAfterTheWarmUpIsNotSent) {
    TwitterClient client(Settings());
    // True once the warm-up has been counted, which is after it ends and before the tweet.
    client.setHoldBack([this] { return fake.warmUps() == 1; });
    const TweetResult result = client.Tweet("held back", kAccount);
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(result.abandoned);
    EXPECT_FALSE(result.mayHaveGoneOut);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(fake.tweets().empty());
    EXPECT_EQ(fake.warmUps(), 1u);
}

TEST_F(TweetClientTest, WrongSecretsAreRefusedAsUnauthorized) {
    auto settings = Settings();
    settings.consumerSecret = "SomeOtherSecret";
    TwitterClient client(settings);
    const auto result = client.Tweet("x", kAccount);
    EXPECT_FALSE(result.sent);
    EXPECT_TRUE(result.unauthorized);
    // The request still reaches the fake, which records it with an invalid signature and answers
    // it as unauthorized.
    ASSERT_EQ(fake.tweets().size(), 1u);
    EXPECT_FALSE(fake.tweets()[0].valid());
}

TEST_F(TweetClientTest, EmptyTokensStillSendTheRequest) {
    TwitterClient client(Settings());
    // The token trims to empty and the secret is empty, yet the request is signed and sent with an
    // empty oauth_token.
    const auto result = client.Tweet("x", TwitterCredentials{" \t", ""});
    EXPECT_TRUE(result.unauthorized);
    ASSERT_EQ(fake.tweets().size(), 1u);
    EXPECT_NE(fake.tweets()[0].request.body.find("&oauth_token=&"), std::string::npos);
}

TEST_F(TweetClientTest, TokensAreTrimmedOfBlanksAndControls) {
    TwitterClient client(Settings());
    EXPECT_TRUE(
        client.Tweet("x", TwitterCredentials{" " + kKeys.token + "\r\n", "\t" + kKeys.tokenSecret + " "})
            .sent);
}

TEST_F(TweetClientTest, EveryTweetHasAFreshNonceAndTheFakeCatchesAReusedOne) {
    TwitterClient client(Settings());
    EXPECT_TRUE(client.Tweet("one", kAccount).sent);
    EXPECT_TRUE(client.Tweet("two", kAccount).sent);

    // The second constructor argument supplies the nonce, here always the same one, so the fourth
    // tweet repeats the third's nonce and the fake rejects it.
    TwitterClient fixedNonce(Settings(), [] { return std::string("samenonce"); });
    EXPECT_TRUE(fixedNonce.Tweet("three", kAccount).sent);
    EXPECT_FALSE(fixedNonce.Tweet("four", kAccount).sent);
    const auto tweets = fake.tweets();
    ASSERT_EQ(tweets.size(), 4u);
    EXPECT_TRUE(tweets[2].valid());
    EXPECT_FALSE(tweets[3].valid());
}

TEST_F(TweetClientTest, AnEmptyWarmUpAddressSkipsTheWarmUp) {
    auto settings = Settings();
    settings.warmUpPortal.clear();
    TwitterClient client(settings);
    EXPECT_TRUE(client.Tweet("x", kAccount).sent);
    EXPECT_EQ(fake.warmUps(), 0u);
}

TEST_F(TweetClientTest, TheStartUpWarmUpFetchesThePortalLoginPageOnly) {
    TwitterClient client(Settings());
    client.WarmUp();
    EXPECT_EQ(fake.warmUps(), 1u);
    EXPECT_TRUE(fake.tweets().empty());
}

// The same over TLS, with the fake's own certificate authority as the only trusted root.
class TweetClientTlsTest : public ::testing::Test {
  protected:
    // The default CA file is process-wide, so the fixture swaps in the server's own file and the
    // destructor restores the previous one for later tests.
    TweetClientTlsTest() : previousCaFile(platform::HttpClient::DefaultCaFile()) {
        platform::HttpClient::SetDefaultCaFile(server.caFile());
    }
    ~TweetClientTlsTest() override { platform::HttpClient::SetDefaultCaFile(previousCaFile); }

    // The server serves TLS for these two host names.
    fakes::FakeServer server{{"api.twitter.localhost", "portal.localhost"}};
    std::string previousCaFile;
};

TEST_F(TweetClientTlsTest, SendsOverVerifiedTls) {
    fakes::TwitterFake fake(server, "api.twitter.localhost", "portal.localhost", kKeys);
    TwitterClient client({fake.apiAddress(), fake.warmUpAddress(), kKeys.consumerKey, kKeys.consumerSecret});
    // Checks that the API address starts with https, so the test really runs over TLS.
    ASSERT_EQ(fake.apiAddress().rfind("https://", 0), 0u);
    const auto result = client.Tweet("over tls", kAccount);
    EXPECT_TRUE(result.sent) << result.error;
    ASSERT_EQ(fake.tweets().size(), 1u);
    EXPECT_TRUE(fake.tweets()[0].valid()) << ::testing::PrintToString(fake.tweets()[0].problems);
    EXPECT_EQ(fake.warmUps(), 1u);
}

TEST_F(TweetClientTlsTest, AHostNameOutsideTheCertificateIsRefused) {
    // The API host is not among the server's names, so the connection is refused before any tweet
    // reaches the fake, and the failure is not reported as unauthorized.
    fakes::TwitterFake fake(server, "impostor.localhost", "portal.localhost", kKeys);
    TwitterClient client({fake.apiAddress(), fake.warmUpAddress(), kKeys.consumerKey, kKeys.consumerSecret});
    const auto result = client.Tweet("x", kAccount);
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.unauthorized);
    EXPECT_TRUE(fake.tweets().empty());
}

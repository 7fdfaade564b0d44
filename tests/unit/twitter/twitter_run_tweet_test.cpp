/*
 * Checks two twitter helpers: RunTweetText, which joins a title cut to ninety characters and the
 * link with one space, and TwitterSettingsFrom, which builds the tweet and warm-up addresses and
 * the consumer key pair from the service settings.
 */
#include "twitter/twitter_run_tweet.h"
#include "twitter/twitter_settings.h"

#include <gtest/gtest.h>

TEST(RunTweetText, CutsTheTitleToNinetyCharactersCountingDoubleByteOnesAsOne) {
    const std::string a = "\x82\xA0"; // one double-byte character
    std::string ninetyFive, ninety;
    for (int i = 0; i < 95; ++i) {
        // Even indexes add the two-byte character and odd ones an x, so ninety characters take 135
        // bytes; a cut by byte count would end far earlier than the expected text.
        ninetyFive += (i % 2 ? "x" : a);
        if (i < 90)
            ninety += (i % 2 ? "x" : a);
    }
    struct Case {
        std::string title, out;
    } cases[] = {
        {"", " http://b.localhost/1"},
        {"short", "short http://b.localhost/1"},
        {std::string(90, 'x'), std::string(90, 'x') + " http://b.localhost/1"},
        {std::string(91, 'x'), std::string(90, 'x') + " http://b.localhost/1"},
        {ninetyFive, ninety + " http://b.localhost/1"},
    };
    // An empty title still gives the space before the link, and exactly ninety characters pass
    // uncut while a ninety-first is dropped.
    for (const auto& c : cases)
        EXPECT_EQ(RunTweetText(c.title, "http://b.localhost/1"), c.out) << c.title;
}

TEST(TwitterSettings, ComeFromTheServiceSettings) {
    appdata::ServiceSettings services;
    services.twitterApi = "https://api.localhost:1";
    services.warmUpPortal = "https://portal.localhost:2";
    services.oauthConsumerKey = "ck";
    services.oauthConsumerSecret = "cs";
    const auto settings = TwitterSettingsFrom(services);
    EXPECT_EQ(settings.TweetAddress(), "https://api.localhost:1/1.1/statuses/update.json");
    EXPECT_EQ(settings.WarmUpAddress(), "https://portal.localhost:2/config/login");
    EXPECT_EQ(settings.consumerKey, "ck");
    EXPECT_EQ(settings.consumerSecret, "cs");
    // Without a warm-up portal the warm-up address comes out empty.
    services.warmUpPortal.clear();
    EXPECT_EQ(TwitterSettingsFrom(services).WarmUpAddress(), "");
}

/*
 * Tests FetchTokens, which runs the PIN-based OAuth flow through a PinFlowBrowser and a set of
 * PinFlowPorts callbacks. It also tests PinFlowSettingsFrom, which builds the flow's addresses
 * from ServiceSettings. The ports stand in for posts, the PIN prompt, user messages, the nonce and
 * the timestamp, so the flow runs without a network.
 */
#include "accounts/twitter_token_button.h"
#include "platform/browser/browser_error.h"
#include "twitter/oauth_pin_settings.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A browser whose page cannot be filled in: the authorize page loads, the first AutoInput throws.
struct RefusingBrowser : PinFlowBrowser {
    // Every navigation and wait reports success, so the flow reaches the authorize page and goes
    // on to fill in the form.
    void Log_Out() override {}
    bool WaitNavigateDocument(const std::string&) override { return true; }
    bool WaitClick2Document(const std::string&, const std::string&) override { return true; }
    void WaitRefresh() override {}
    std::string LocationURL() override { return "https://web.localhost/oauth/authorize"; }
    std::vector<std::string> FormTargets(const std::string&, const std::string&, const std::string&) override {
        return {"https://web.localhost/oauth/authorize"};
    }
    void AutoInput(const std::string&, const std::string&, const std::string&, const std::string&) override {
        throw platform::browser::BrowserError("the page gave no answer");
    }
    void WaitMs(int) override {}
    std::optional<std::string> GetSource() override { return std::string(); }
};

// The request-token post succeeds and returns a token pair, then the browser throws while filling
// in. FetchTokens must return nothing, pass the error text unchanged to message, and make no
// second post.
TEST(PinFlowDialog, BrowserErrorWhileFillingInIsShownByItsText) {
    const PinFlowSettings settings{"https://api.localhost/oauth/request_token",
                                   "https://api.localhost/oauth/access_token",
                                   "https://web.localhost/oauth/authorize", "ckey", "csecret"};
    RefusingBrowser browser;
    QStringList messages;
    int posts = 0;
    PinFlowPorts ports;
    ports.post = [&posts](const std::string&, const std::string&) {
        ++posts;
        return PinFlowPostResult{true, "oauth_token=rt&oauth_token_secret=rs", {}};
    };
    ports.askPin = [] { return std::optional<std::string>("1"); };
    ports.message = [&messages](const QString& text) { messages << text; };
    // A fixed nonce and timestamp keep each signed request the same on every run.
    ports.nonce = [] { return std::string(30, 'a'); };
    ports.timestamp = [] { return std::int64_t{1300000000}; };
    EXPECT_FALSE(FetchTokens(settings, browser, ports, "bob", "secret-password").has_value());
    EXPECT_EQ(messages, QStringList{QStringLiteral("the page gave no answer")});
    EXPECT_EQ(posts, 1);
}

// Request and access token addresses are built on twitterApi, and the authorize page on
// twitterWeb, each with its /oauth/ path appended.
TEST(PinFlowDialog, SettingsComeFromTheApiAndWebAddresses) {
    appdata::ServiceSettings services;
    services.twitterApi = "https://api.twitter.localhost:8443";
    services.twitterWeb = "http://twitter.localhost:8080";
    services.oauthConsumerKey = "k";
    services.oauthConsumerSecret = "s";
    const PinFlowSettings settings = PinFlowSettingsFrom(services);
    EXPECT_EQ(settings.requestTokenUrl, "https://api.twitter.localhost:8443/oauth/request_token");
    EXPECT_EQ(settings.accessTokenUrl, "https://api.twitter.localhost:8443/oauth/access_token");
    EXPECT_EQ(settings.authorizeUrl, "http://twitter.localhost:8080/oauth/authorize");
    EXPECT_EQ(settings.consumerKey, "k");
    EXPECT_EQ(settings.consumerSecret, "s");

    const PinFlowSettings defaults = PinFlowSettingsFrom(appdata::ServiceSettings{});
    // rfind from position 0 can only match at the start, so this checks the prefix. A default
    // ServiceSettings yields https addresses.
    EXPECT_EQ(defaults.authorizeUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(defaults.requestTokenUrl.rfind("https://", 0), 0u);
}

} // namespace

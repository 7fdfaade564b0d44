#pragma once

#include "platform/net/http_client.h"
#include "twitter/twitter_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The access token and token secret of one Twitter account, as the account list holds them.
struct TwitterCredentials {
    std::string token;
    std::string tokenSecret;
};

// How one tweet went. Only a 2xx answer of the API counts as sent.
struct TweetResult {
    bool sent = false;
    // The API refused the signature or the account's token (an answer 401).
    bool unauthorized = false;
    // The wait hook gave the tweet up before any answer of the API came.
    bool abandoned = false;
    // Given up after its request had gone out, so the API may hold the tweet.
    bool mayHaveGoneOut = false;
    // Why the tweet failed; names no secret. Empty when sent.
    std::string error;
};

// The main window's Twitter client: sends OAuth-signed requests with every OAuth parameter in the
// form body (no Authorization header) through its own HTTP client, which it creates anew before every
// tweet and after every failed request, so each tweet starts without cookies.
class TwitterClient {
  public:
    using NonceSource = std::function<std::string()>;
    using TimestampSource = std::function<std::int64_t()>;

    // Nonces from make_nonce and timestamps from the local clock converted to UTC, unless given.
    explicit TwitterClient(TwitterSettings settings, NonceSource nonce = {}, TimestampSource timestamp = {});

    // Tweets a Shift-JIS text (sent as UTF-8, not cut) from the account: warm-up request, then the
    // signed POST. Tokens are trimmed of blanks and control characters.
    TweetResult Tweet(std::string_view sjisText, const TwitterCredentials& account);

    // Sends one signed request with http: a POST with every parameter in the body when post is set,
    // else a GET with every parameter in the query. url may carry "?" and a query whose values are
    // in the form percent-encoding. A fresh nonce and timestamp for every call.
    platform::HttpResponse HttpRequest(const std::string& url, const std::string& token,
                                       const std::string& tokenSecret, platform::HttpClient& http,
                                       bool post = true);

    // The client the tweets go through, as created last.
    platform::HttpClient& http() { return *http_; }

    // What every new client starts with: a client created anew at run time unless tests say otherwise.
    void setClientSettings(platform::HttpSettings settings) { clientSettings_ = std::move(settings); }
    // The wait hook of every new client (HttpClient::setWaitHook); a tweet that it gives up is
    // abandoned: not sent when the warm-up was given up, else it may have gone out.
    void setWaitHook(platform::HttpClient::WaitHook hook);

    // Asked while a warm-up waits and once it has ended, before the tweet goes out: true gives the
    // warm-up up at once and the tweet up unsent.
    void setHoldBack(std::function<bool()> holdBack) { holdBack_ = std::move(holdBack); }

    // Fetches the warm-up portal's login page with the current client; the answer and its errors do
    // not matter, only whether the wait hook or the hold-back gave the request up. Nothing when the
    // portal is not set.
    platform::HttpResponse WarmUp();

  private:
    void RecreateClient();

    TwitterSettings settings_;
    NonceSource nonce_;
    TimestampSource timestamp_;
    platform::HttpSettings clientSettings_ = platform::HttpSettings::Runtime();
    platform::HttpClient::WaitHook waitHook_;
    std::function<bool()> holdBack_;
    std::unique_ptr<platform::HttpClient> http_;
};

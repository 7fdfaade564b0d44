/*
 * Sends each tweet through a freshly made HTTP client. Tweet recreates the client, runs the
 * warm-up fetch and asks the hold-back. It then signs the POST with HttpRequest and maps the
 * answer to a TweetResult. The hook given to setWaitHook is stored so that every recreated client
 * gets it, and WarmUp widens it with the hold-back while it waits.
 */
#include "twitter/twitter_client.h"

#include "platform/codepage932.h"
#include "textutil/helper_datetime.h"
#include "textutil/percent_encode.h"
#include "textutil/toolstd.h"
#include "textutil/trim.h"
#include "twitter/oauth_nonce.h"
#include "twitter/oauth_signed_request.h"

#include <utility>

namespace {

constexpr char kFormContentType[] = "application/x-www-form-urlencoded";

// Local time converted to UTC and then to Unix seconds; this is the default OAuth timestamp.
std::int64_t CurrentUnixSeconds() {
    return ToUnixSeconds(LocalToUtc(Now()));
}

} // namespace

TwitterClient::TwitterClient(TwitterSettings settings, NonceSource nonce, TimestampSource timestamp)
    : settings_(std::move(settings)),
      nonce_(nonce ? std::move(nonce) : NonceSource([] { return make_nonce(); })),
      timestamp_(timestamp ? std::move(timestamp) : TimestampSource(CurrentUnixSeconds)),
      http_(std::make_unique<platform::HttpClient>()) {}

TweetResult TwitterClient::Tweet(std::string_view sjisText, const TwitterCredentials& account) {
    RecreateClient();
    TweetResult result;
    // Given up while the warm-up waits, or held back after it: the tweet is not sent, and did not go out.
    if (const platform::HttpResponse warmUp = WarmUp(); warmUp.abandoned || (holdBack_ && holdBack_())) {
        result.abandoned = true;
        result.error = warmUp.abandoned ? warmUp.error : "Held back";
        return result;
    }
    http_->settings().contentType = kFormContentType;
    const std::string url =
        settings_.TweetAddress() + "?status=" + PercentEncode(platform::SjisToUtf8(sjisText));
    const auto response = HttpRequest(url, Trim(account.token), Trim(account.tokenSecret), *http_);
    if (response.ok()) {
        result.sent = true;
        return result;
    }
    // Here an abandoned request had already been sent, so it may still have reached the API.
    result.unauthorized = response.status == 401;
    result.abandoned = response.abandoned;
    result.mayHaveGoneOut = response.abandoned;
    result.error = response.error;
    // A failed request replaces the client, so its cookies do not carry into the next tweet.
    RecreateClient();
    // A tweet given up starts no new request.
    if (!response.abandoned)
        WarmUp();
    return result;
}

platform::HttpResponse TwitterClient::HttpRequest(const std::string& url, const std::string& token,
                                                  const std::string& tokenSecret, platform::HttpClient& http,
                                                  bool post) {
    OAuthRequest request;
    request.url = url;
    request.consumerKey = settings_.consumerKey;
    request.consumerSecret = settings_.consumerSecret;
    request.token = token;
    request.tokenSecret = tokenSecret;
    // Each call draws a fresh nonce and timestamp, so a repeated request is signed anew.
    request.nonce = nonce_();
    request.timestamp = timestamp_();
    request.post = post;
    const auto signedRequest = SignOAuthRequest(request);

    // The user agent is set on whichever client is passed, not only on http_.
    http.settings().userAgent = platform::kUserAgentRuntime;
    if (post)
        return http.post(signedRequest.baseAddress, signedRequest.parameters, kFormContentType);
    return http.get(signedRequest.baseAddress + "?" + signedRequest.parameters);
}

void TwitterClient::setWaitHook(platform::HttpClient::WaitHook hook) {
    waitHook_ = std::move(hook);
    http_->setWaitHook(waitHook_);
}

void TwitterClient::RecreateClient() {
    // The new client starts from clientSettings_, and the stored hook is set on it again.
    http_ = std::make_unique<platform::HttpClient>(clientSettings_);
    http_->setWaitHook(waitHook_);
}

platform::HttpResponse TwitterClient::WarmUp() {
    const std::string address = settings_.WarmUpAddress();
    // With no portal, no request is made and an empty response returns.
    if (address.empty())
        return {};
    if (!holdBack_)
        return http_->get(address);
    // Its page never matters: nothing is lost by giving it up as soon as the tweet is held back.
    http_->setWaitHook([this] { return (waitHook_ && waitHook_()) || holdBack_(); });
    // The widened hook, which captures this, is replaced by the plain hook right after the fetch.
    platform::HttpResponse response = http_->get(address);
    http_->setWaitHook(waitHook_);
    return response;
}

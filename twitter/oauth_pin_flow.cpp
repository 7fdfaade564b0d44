/*
 * Runs the OAuth PIN flow through the ports. It first makes a signed request-token POST, then
 * drives the authorize page in the browser to sign in and read the PIN, and asks through the input
 * box when the page shows none. Finally it makes a signed access-token POST with that PIN as the
 * verifier. After each step ports.givenUp is checked, and once it returns true the flow ends
 * without a message. Failed posts and missing tokens go to ports.message, while a page that fails
 * its site or form checks ends the flow silently.
 */
#include "twitter/oauth_pin_flow.h"

#include "browsing/sign_in_page.h"
#include "textutil/trim.h"
#include "twitter/oauth_pin_page.h"
#include "twitter/oauth_token_request.h"

namespace {

// Milliseconds passed to WaitMs between the two clicks on "allow".
constexpr int kPauseBetweenAllows = 2000;

struct TokenPair {
    std::string token;
    std::string secret;
};

// A token made only of blanks or control characters counts as missing.
bool Blank(const std::string& text) {
    return TrimBlankOrControl(text).empty();
}

// An empty givenUp function means the flow is never given up.
bool GivenUp(const PinFlowPorts& ports) {
    return ports.givenUp && ports.givenUp();
}

// Every request gets a fresh nonce and timestamp from the ports. The token fields stay empty,
// which is what RequestTokenBody expects.
OAuthTokenRequest Request(const PinFlowSettings& settings, const PinFlowPorts& ports,
                          const std::string& address) {
    OAuthTokenRequest request;
    request.address = address;
    request.consumerKey = settings.consumerKey;
    request.consumerSecret = settings.consumerSecret;
    request.nonce = ports.nonce();
    request.timestamp = ports.timestamp();
    return request;
}

// The token pair of a reply, or nothing after showing the error or `missing`.
std::optional<TokenPair> PostForTokens(const PinFlowPorts& ports, const std::string& url,
                                       const std::string& body, const QString& missing) {
    // givenUp is checked after the post returns, so a reply that arrives after the dialog closed
    // is dropped with no message.
    const PinFlowPostResult result = ports.post(url, body);
    if (GivenUp(ports))
        return std::nullopt;
    if (!result.ok) {
        ports.message(result.error);
        return std::nullopt;
    }
    // TokenReplyValue gives an empty string for a missing key, which the blank check below then
    // reports as `missing`.
    TokenPair pair{TokenReplyValue(result.body, "oauth_token"),
                   TokenReplyValue(result.body, "oauth_token_secret")};
    if (Blank(pair.token) || Blank(pair.secret)) {
        ports.message(missing);
        return std::nullopt;
    }
    return pair;
}

std::optional<std::string> PinFromBrowser(const PinFlowSettings& settings, PinFlowBrowser& browser,
                                          const PinFlowPorts& ports, const std::string& requestToken,
                                          const std::string& userName, const std::string& password) {
    // Each wait lets the user close the dialog: the flow then goes no further.
    browser.Log_Out();
    if (!browser.WaitNavigateDocument(settings.authorizeUrl + "?oauth_token=" + requestToken) ||
        GivenUp(ports))
        return std::nullopt;
    browser.WaitRefresh();
    if (GivenUp(ports))
        return std::nullopt;
    // Never type the password into a page of another site, nor into a form that would send it in the clear.
    const std::string location = browser.LocationURL();
    // The checks use the live location after the refresh, not the address that was navigated to.
    if (!IsSignInPage(settings.authorizeUrl, location) ||
        !SendsPasswordSecurely(settings.authorizeUrl, location,
                               browser.FormTargets("input", "password", "session[password]")))
        return std::nullopt;
    browser.AutoInput("input", "text", "session[username_or_email]", userName);
    browser.AutoInput("input", "password", "session[password]", password);
    if (!browser.WaitClick2Document("input", "allow") || GivenUp(ports))
        return std::nullopt;
    browser.WaitMs(kPauseBetweenAllows);
    if (GivenUp(ports))
        return std::nullopt;
    // The outcome of the second click is not checked; the page is read whatever it returned.
    browser.WaitClick2Document("input", "allow");
    const std::optional<std::string> page = browser.GetSource();
    if (!page)
        return std::nullopt;
    // An empty string here means the page was read but held no PIN, and get_token then asks the
    // user.
    return PinOfPage(*page);
}

} // namespace

std::optional<PinFlowTokens> get_token(const PinFlowSettings& settings, PinFlowBrowser& browser,
                                       const PinFlowPorts& ports, const std::string& userName,
                                       const std::string& password) {
    // The request token is signed under the consumer secret alone, because RequestTokenBody uses
    // no token secret.
    const std::optional<TokenPair> requestToken = PostForTokens(
        ports, settings.requestTokenUrl, RequestTokenBody(Request(settings, ports, settings.requestTokenUrl)),
        QStringLiteral("リクエストトークンエラー"));
    if (!requestToken)
        return std::nullopt;
    std::optional<std::string> pin =
        PinFromBrowser(settings, browser, ports, requestToken->token, userName, password);
    if (!pin || GivenUp(ports))
        return std::nullopt;
    // Only an empty PIN falls back to asking. A nullopt from the browser steps ends the flow
    // instead.
    if (pin->empty())
        pin = ports.askPin();
    if (!pin || pin->empty() || GivenUp(ports))
        return std::nullopt;

    OAuthTokenRequest request = Request(settings, ports, settings.accessTokenUrl);
    // The access-token request is signed under the request token's secret, which AccessTokenBody
    // puts into the key.
    request.requestToken = requestToken->token;
    request.requestSecret = requestToken->secret;
    // The PIN, whether read from the page or typed, is trimmed of blanks and controls before it
    // becomes oauth_verifier.
    request.verifier = std::string(TrimBlankOrControl(*pin));
    const std::optional<TokenPair> access = PostForTokens(
        ports, settings.accessTokenUrl, AccessTokenBody(request), QStringLiteral("トークン取得失敗"));
    if (!access)
        return std::nullopt;
    return PinFlowTokens{access->token, access->secret};
}

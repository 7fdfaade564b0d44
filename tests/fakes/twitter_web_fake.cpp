/*
 * Serves the PIN-based sign-in side of Twitter from two fake servers: OAuth token endpoints and
 * the portal page on the API server, and the top, sign-out, authorize and PIN pages on the web
 * server. The constructor routes each host and path to a handler. The token handlers pass the
 * request through check(), which lists every protocol problem, and then through tokenReply(),
 * which records it and answers as scripted. The setters and the handlers share their settings and
 * logs under one mutex, so tests may change the script while a client is calling.
 */
#include "tests/fakes/twitter_web_fake.h"

#include "tests/fakes/oauth_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace fakes {
namespace {

using Pairs = std::vector<oauth::Pair>;

// Signed-in top page whose sign-out is a link: opening the "Me" menu first rewrites its href from
// menu=0 to menu=1, so the logged target shows which path the client took.
constexpr char kSignedInForm[] =
    "<a class=\"dropdown-toggle js-dropdown-toggle js-hover\" href=\"#\" onclick=\""
    "document.getElementById('signout-a').href='/logout?via=a&menu=1';return false;\">Me</a>"
    "<form action=\"/logout\" method=\"POST\"><input type=\"hidden\" name=\"authenticity_token\" "
    "value=\"x\"></form>"
    "<a id=\"signout-a\" class=\"js-signout-button\" href=\"/logout?via=a&menu=0\">Sign out</a>";

// Signed-in top page whose sign-out is a list item with no href: its onclick navigates, and "menu"
// becomes 1 only after the "Me" toggle has set data-menu.
constexpr char kSignedInNav[] =
    "<a class=\"dropdown-toggle js-dropdown-toggle\" href=\"#\" onclick=\""
    "document.getElementById('signout-li').dataset.menu='1';return false;\">Me</a>"
    "<ul><li id=\"signout-li\" class=\"js-signout-button\" data-nav=\"logout\" onclick=\""
    "location.href='/logout?via=li&menu='+(this.dataset.menu||'0');\">Log out</li></ul>";

constexpr char kSignInFields[] = "<input type=\"text\" name=\"session[username_or_email]\" value=\"\">"
                                 "<input type=\"password\" name=\"session[password]\" value=\"\">";

// Wraps a body fragment in a full HTML page declared as UTF-8 both in the meta tag and in the
// reply's charset.
Reply Html(const std::string& body) {
    return Reply::Page("<html><head><meta charset=\"UTF-8\"><title>Twitter</title></head><body>" + body +
                           "</body></html>",
                       "UTF-8");
}

// The authorize form carries the token back as a hidden field; withAllow false leaves out the
// "allow" button the client looks for, so a test can check how the client copes without it.
std::string AuthorizeForm(const std::string& token, bool withAllow) {
    return "<form id=\"oauth_form\" action=\"/oauth/authorize\" method=\"post\">"
           "<input type=\"hidden\" name=\"oauth_token\" value=\"" +
           token + "\">" + kSignInFields +
           (withAllow ? "<input type=\"submit\" class=\"submit button selected\" id=\"allow\" "
                        "value=\"Authorize app\">"
                      : "") +
           "</form>";
}

// Returns the first value of name in a form-encoded query after decoding, or an empty string when
// it is absent.
std::string QueryValue(const std::string& query, const std::string& name) {
    for (const auto& [key, value] : oauth::DecodeForm(query))
        if (key == name)
            return value;
    return {};
}

// Keeps the first value of each name and reports each later repeat as a problem; the map's sorted
// keys let check() compare the parameter set with a sorted list.
std::map<std::string, std::string> ByName(const Pairs& pairs, std::vector<std::string>& problems) {
    std::map<std::string, std::string> byName;
    for (const auto& [name, value] : pairs)
        if (!byName.emplace(name, value).second)
            problems.push_back("repeated parameter " + name);
    return byName;
}

// A nonce passes only with exactly 30 characters, each a digit or a lowercase ASCII letter; any
// other length or character is reported as a problem.
bool IsNonce(const std::string& text) {
    return text.size() == 30 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'z');
           });
}

std::string Origin(const FakeServer& server, const std::string& host) {
    const std::string url = server.url(host, "/");
    return url.substr(0, url.size() - 1);
}

} // namespace

TwitterWebFake::TwitterWebFake(FakeServer& api, FakeServer& web, Keys keys, Account account)
    : api_(api), web_(web), keys_(std::move(keys)), account_(std::move(account)) {
    // "*" accepts any method here so that check() can see and report a method other than POST
    // instead of the server rejecting it.
    api_.on("*", kApiHost, kRequestTokenPath, [this](const RecordedRequest& r) { return onRequestToken(r); });
    api_.on("*", kApiHost, kAccessTokenPath, [this](const RecordedRequest& r) { return onAccessToken(r); });
    api_.get(kPortalHost, "/config/login", Html("login"));
    web_.get(kWebHost, "/", [this](const RecordedRequest&) { return topPage(); });
    web_.get(kWebHost, "/logout", [this](const RecordedRequest& r) { return onSignOut(r); });
    web_.get(kWebHost, kAuthorizePath, [this](const RecordedRequest& r) { return onAuthorizePage(r); });
    web_.post(kWebHost, kAuthorizePath, [this](const RecordedRequest& r) { return onSignIn(r); });
    // The "elsewhere" host always offers the full form with the allow button and echoes the token
    // from its query, whatever authorizePage_ is set to.
    web_.get(kElsewhereHost, kAuthorizePath, [](const RecordedRequest& r) {
        return Html(AuthorizeForm(QueryValue(r.query, "oauth_token"), true));
    });
}

void TwitterWebFake::setTopPage(TopPage page) {
    std::lock_guard lock(mutex_);
    topPage_ = page;
}

void TwitterWebFake::setAuthorizePage(AuthorizePage page) {
    std::lock_guard lock(mutex_);
    authorizePage_ = page;
}

void TwitterWebFake::setPinPage(PinPage page) {
    std::lock_guard lock(mutex_);
    pinPage_ = page;
}

void TwitterWebFake::setSecondAllow(bool on) {
    std::lock_guard lock(mutex_);
    secondAllow_ = on;
}

void TwitterWebFake::setRequestTokenAnswer(TokenAnswer answer) {
    std::lock_guard lock(mutex_);
    requestTokenAnswer_ = answer;
}

void TwitterWebFake::setAccessTokenAnswer(TokenAnswer answer) {
    std::lock_guard lock(mutex_);
    accessTokenAnswer_ = answer;
}

std::string TwitterWebFake::apiAddress() const {
    return Origin(api_, kApiHost);
}
std::string TwitterWebFake::portalAddress() const {
    return Origin(api_, kPortalHost);
}
std::string TwitterWebFake::webAddress() const {
    return Origin(web_, kWebHost);
}

std::vector<TwitterWebFake::TokenRequest> TwitterWebFake::tokenRequests() const {
    std::lock_guard lock(mutex_);
    return tokenRequests_;
}

std::vector<std::string> TwitterWebFake::signOuts() const {
    std::lock_guard lock(mutex_);
    return signOuts_;
}

std::vector<TwitterWebFake::Account> TwitterWebFake::signIns() const {
    std::lock_guard lock(mutex_);
    return signIns_;
}

// Builds the record for one token request, filling problems with every fault found rather than
// stopping at the first, so a test can assert on all of them.
TwitterWebFake::TokenRequest TwitterWebFake::check(const RecordedRequest& request,
                                                   const std::vector<std::string>& wanted,
                                                   const std::string& tokenSecret) {
    TokenRequest checked;
    checked.path = request.path;
    std::vector<std::string>& problems = checked.problems;
    if (request.method != "POST")
        problems.push_back("method " + request.method);
    // rfind with position 0 is a prefix test, so a type followed by parameters such as ";
    // charset=UTF-8" still passes.
    if (request.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        problems.push_back("content type " + request.header("Content-Type"));
    if (request.hasHeader("Authorization") || !request.query.empty())
        problems.push_back("parameters outside the body");
    const Pairs pairs = oauth::DecodeForm(request.body);
    // Names come from the map in sorted order, so each wanted list must itself be sorted, and
    // repeated names collapse into one entry there.
    std::map<std::string, std::string> byName = ByName(pairs, problems);
    std::vector<std::string> names;
    for (const auto& entry : byName)
        names.push_back(entry.first);
    if (names != wanted)
        problems.push_back("parameter set differs");
    // operator[] reads a missing parameter as an empty string, and it adds entries only after the
    // name list was taken, so the set comparison is unaffected.
    if (byName["oauth_consumer_key"] != keys_.consumerKey)
        problems.push_back("unknown consumer key");
    if (byName["oauth_signature_method"] != "HMAC-SHA1" || byName["oauth_version"] != "1.0")
        problems.push_back("signature method or version");
    if (!oauth::TimestampIsNear(byName["oauth_timestamp"]))
        problems.push_back("timestamp " + byName["oauth_timestamp"]);
    if (!IsNonce(byName["oauth_nonce"]))
        problems.push_back("nonce " + byName["oauth_nonce"]);
    // The expected signature covers the URL on the API host with the request's own path; the token
    // secret is empty for the request-token step and the request secret for the access-token step.
    if (byName["oauth_signature"] !=
        oauth::ExpectedSignature(api_.url(kApiHost, request.path), pairs, keys_.consumerSecret, tokenSecret))
        problems.push_back("signature does not match");
    // The verifier is recorded even when other problems exist, so a test can see what the client
    // sent.
    checked.verifier = byName["oauth_verifier"];
    // oauth_token is checked only when present; for the request-token step its presence already
    // fails the parameter set.
    if (byName.count("oauth_token") && byName["oauth_token"] != kRequestToken)
        problems.push_back("unknown request token");
    return checked;
}

// Each request is logged before the scripted answer is applied, including dropped and held ones.
Reply TwitterWebFake::tokenReply(TokenAnswer answer, const TokenRequest& checked, const std::string& pair) {
    std::lock_guard lock(mutex_);
    tokenRequests_.push_back(checked);
    switch (answer) {
    // Only Ok looks at the problems: an unsound request gets 401 there, while the other answers
    // ignore them.
    case TokenAnswer::Ok:
        if (!checked.problems.empty())
            return Reply::Status(401, "Failed to validate oauth signature and token");
        return Reply::Status(200, pair).withContentType("text/html; charset=utf-8");
    case TokenAnswer::NoSecret:
        // Sends the pair cut at the first '&', e.g. only "oauth_token=RequestToken0000001",
        // leaving out the secret.
        return Reply::Status(200, pair.substr(0, pair.find('&'))).withContentType("text/html; charset=utf-8");
    case TokenAnswer::ServerError:
        return Reply::Status(500, "Internal Server Error");
    case TokenAnswer::Dropped:
        return Reply::Dropped();
    case TokenAnswer::Held:
        // The full pair with 200, but not sent until the test releases the API server.
        return Reply::Status(200, pair).withContentType("text/html; charset=utf-8").heldUntilRelease();
    }
    return Reply::Status(500);
}

Reply TwitterWebFake::onRequestToken(const RecordedRequest& request) {
    const TokenRequest checked = check(request,
                                       {"oauth_consumer_key", "oauth_nonce", "oauth_signature",
                                        "oauth_signature_method", "oauth_timestamp", "oauth_version"},
                                       "");
    const std::string pair = std::string("oauth_token=") + kRequestToken +
                             "&oauth_token_secret=" + kRequestSecret + "&oauth_callback_confirmed=true";
    // The answer is read under the lock and the lock is released before tokenReply(), which locks
    // the same non-recursive mutex again.
    std::unique_lock lock(mutex_);
    const TokenAnswer answer = requestTokenAnswer_;
    lock.unlock();
    return tokenReply(answer, checked, pair);
}

Reply TwitterWebFake::onAccessToken(const RecordedRequest& request) {
    TokenRequest checked =
        check(request,
              {"oauth_consumer_key", "oauth_nonce", "oauth_signature", "oauth_signature_method",
               "oauth_timestamp", "oauth_token", "oauth_verifier", "oauth_version"},
              kRequestSecret);
    // The verifier must equal the PIN shown on the PIN page, in addition to the checks made in
    // check().
    if (checked.verifier != kPin)
        checked.problems.push_back("wrong verifier " + checked.verifier);
    const std::string pair = std::string("oauth_token=") + kAccessToken +
                             "&oauth_token_secret=" + kAccessSecret +
                             "&user_id=12345&screen_name=" + account_.userName;
    std::unique_lock lock(mutex_);
    const TokenAnswer answer = accessTokenAnswer_;
    lock.unlock();
    return tokenReply(answer, checked, pair);
}

Reply TwitterWebFake::topPage() const {
    std::lock_guard lock(mutex_);
    switch (topPage_) {
    case TopPage::SignedOut:
        return Html("<form action=\"/sessions\" method=\"post\">" + std::string(kSignInFields) + "</form>");
    case TopPage::SignedInForm:
        return Html(kSignedInForm);
    case TopPage::SignedInNav:
        return Html(kSignedInNav);
    case TopPage::SignedInBoth:
        return Html(std::string(kSignedInForm) + kSignedInNav);
    }
    return Reply::Status(500);
}

Reply TwitterWebFake::onSignOut(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    signOuts_.push_back(request.target);
    return Reply::Redirect("/");
}

// The token is read from the query before the lock is taken; it is echoed back into the form
// whatever its value.
Reply TwitterWebFake::onAuthorizePage(const RecordedRequest& request) {
    const std::string token = QueryValue(request.query, "oauth_token");
    std::lock_guard lock(mutex_);
    switch (authorizePage_) {
    case AuthorizePage::SignInForm:
        return Html(AuthorizeForm(token, true));
    case AuthorizePage::NoAllow:
        return Html(AuthorizeForm(token, false));
    case AuthorizePage::RedirectElsewhere:
        // Redirects to the same target, path and query, on the elsewhere host, whose handler
        // rebuilds the form from that query's token.
        return Reply::Redirect(web_.url(kElsewhereHost, request.target));
    case AuthorizePage::Held:
        // Leaves the page request without a reply until the test releases the web server.
        return Reply::Held();
    }
    return Reply::Status(500);
}

// Handles both the sign-in post and the confirmation post of the second allow page; both go to the
// authorize path.
Reply TwitterWebFake::onSignIn(const RecordedRequest& request) {
    const Pairs form = oauth::DecodeForm(request.body);
    const auto value = [&form](const std::string& name) {
        const auto found =
            std::find_if(form.begin(), form.end(), [&](const oauth::Pair& p) { return p.first == name; });
        return found == form.end() ? std::string() : found->second;
    };
    std::lock_guard lock(mutex_);
    // A confirmation skips the credential check and is not logged as a sign-in, so any post with
    // confirm=1 reaches the PIN page.
    if (value("confirm") == "1")
        return pinPage();
    const Account signIn{value("session[username_or_email]"), value("session[password]")};
    // Every sign-in post is logged, wrong ones included, before the credentials are compared.
    signIns_.push_back(signIn);
    // A wrong user name, password or token shows the sign-in form again with the allow button
    // rather than an error.
    if (signIn.userName != account_.userName || signIn.password != account_.password ||
        value("oauth_token") != kRequestToken)
        return Html(AuthorizeForm(value("oauth_token"), true));
    if (secondAllow_)
        return Html(
            "<form action=\"/oauth/authorize\" method=\"post\"><input type=\"hidden\" name=\"confirm\" "
            "value=\"1\"><input type=\"submit\" id=\"allow\" value=\"Allow\"></form>");
    return pinPage();
}

// Takes no lock because its only caller, onSignIn(), already holds the mutex, and std::mutex is
// not recursive.
Reply TwitterWebFake::pinPage() const {
    switch (pinPage_) {
    case PinPage::LowerCase:
        return Html(std::string("<div id=\"oauth_pin\"><p><kbd aria-labelledby=\"code-desc\"><code>") + kPin +
                    "</code></kbd></p></div>");
    case PinPage::UpperCase:
        // The same PIN in an upper-case CODE tag, to test matching tag names regardless of case.
        return Html(std::string("<div id=\"oauth_pin\"><p><kbd aria-labelledby=\"code-desc\"><CODE>") + kPin +
                    "</CODE></kbd></p></div>");
    case PinPage::NoCode:
        return Html("<div id=\"oauth_pin\"><p>Enter the PIN shown on your phone.</p></div>");
    case PinPage::EmptyCode:
        return Html(
            "<div id=\"oauth_pin\"><p><kbd aria-labelledby=\"code-desc\"><code></code></kbd></p></div>");
    }
    return Reply::Status(500);
}

} // namespace fakes

#pragma once

#include "tests/fakes/fake_server.h"

#include <mutex>
#include <string>
#include <vector>

namespace fakes {

// The PIN flow's side of Twitter on two FakeServers: the OAuth token requests on the API host and the
// warm-up portal (over TLS), and the web site with its top page, authorize page, PIN pages and a second
// host ("elsewhere") the authorize page may redirect to (plain HTTP, as the embedded browser loads it).
// Token requests are checked with the fakes' own RFC 5849 code; an unsound one is answered 401.
//
// Web pages: "/" is the top page in the chosen layout; its sign-out links lead to "/logout" with "via"
// (a or li) and "menu" (1 when the account menu was opened first). "/oauth/authorize" shows the sign-in
// form with "session[username_or_email]", "session[password]" and the input "allow"; posting the account's
// names (and, when asked, a second "allow" page) gives the PIN page.
class TwitterWebFake {
  public:
    struct Keys {
        std::string consumerKey;
        std::string consumerSecret;
    };
    struct Account {
        std::string userName;
        std::string password;
    };

    enum class TopPage { SignedOut, SignedInForm, SignedInNav, SignedInBoth };
    enum class AuthorizePage { SignInForm, NoAllow, RedirectElsewhere, Held };
    enum class PinPage { LowerCase, UpperCase, NoCode, EmptyCode };
    // Held: the pair once the test calls FakeServer::release() on the API server.
    enum class TokenAnswer { Ok, NoSecret, ServerError, Dropped, Held };

    // One token request as the API received it; problems empty for a sound signed request.
    struct TokenRequest {
        std::string path;
        std::string verifier;
        std::vector<std::string> problems;
    };

    static constexpr char kApiHost[] = "api.twitter.localhost";
    static constexpr char kPortalHost[] = "portal.localhost";
    static constexpr char kWebHost[] = "twitter.localhost";
    static constexpr char kElsewhereHost[] = "elsewhere.localhost";
    static constexpr char kRequestTokenPath[] = "/oauth/request_token";
    static constexpr char kAccessTokenPath[] = "/oauth/access_token";
    static constexpr char kAuthorizePath[] = "/oauth/authorize";
    static constexpr char kRequestToken[] = "RequestToken0000001";
    static constexpr char kRequestSecret[] = "RequestSecret000000000000000000001";
    static constexpr char kAccessToken[] = "12345-AccessToken0000000000000001";
    static constexpr char kAccessSecret[] = "AccessSecret000000000000000000000000000001";
    static constexpr char kPin[] = "4829163";

    // api: a TLS server for kApiHost and kPortalHost; web: a plain server.
    TwitterWebFake(FakeServer& api, FakeServer& web, Keys keys, Account account);

    void setTopPage(TopPage page);
    void setAuthorizePage(AuthorizePage page);
    void setPinPage(PinPage page);
    // A second "allow" page between the sign-in and the PIN page.
    void setSecondAllow(bool on);
    void setRequestTokenAnswer(TokenAnswer answer);
    void setAccessTokenAnswer(TokenAnswer answer);

    // "scheme://host:port" of the API, the portal and the web site, as the settings want them.
    std::string apiAddress() const;
    std::string portalAddress() const;
    std::string webAddress() const;

    std::vector<TokenRequest> tokenRequests() const;
    // The targets of the sign-out requests, in order ("/logout?via=a&menu=1").
    std::vector<std::string> signOuts() const;
    // The decoded user name and password of each sign-in post to the web site.
    std::vector<Account> signIns() const;

  private:
    Reply onRequestToken(const RecordedRequest& request);
    Reply onAccessToken(const RecordedRequest& request);
    Reply onAuthorizePage(const RecordedRequest& request);
    Reply onSignIn(const RecordedRequest& request);
    Reply onSignOut(const RecordedRequest& request);
    Reply topPage() const;
    Reply pinPage() const;
    TokenRequest check(const RecordedRequest& request, const std::vector<std::string>& wanted,
                       const std::string& tokenSecret);
    Reply tokenReply(TokenAnswer answer, const TokenRequest& checked, const std::string& pair);

    FakeServer& api_;
    FakeServer& web_;
    Keys keys_;
    Account account_;

    mutable std::mutex mutex_;
    TopPage topPage_ = TopPage::SignedOut;
    AuthorizePage authorizePage_ = AuthorizePage::SignInForm;
    PinPage pinPage_ = PinPage::LowerCase;
    bool secondAllow_ = false;
    TokenAnswer requestTokenAnswer_ = TokenAnswer::Ok;
    TokenAnswer accessTokenAnswer_ = TokenAnswer::Ok;
    std::vector<TokenRequest> tokenRequests_;
    std::vector<std::string> signOuts_;
    std::vector<Account> signIns_;
};

} // namespace fakes

/*
 * Drives get_token, the PIN-based OAuth sign-in, through a recording browser double and fake
 * ports, then compares the steps taken. A run posts for a request token, logs out and opens the
 * authorize page, types the name and password only when the page and its password forms stay on
 * secure addresses of the expected site, clicks allow twice with a pause, reads the PIN from the
 * page or asks for it, and posts for the access token. Browser calls, posts and PIN prompts share
 * one journal, so a test can check their order and stop the flow at a waiting step.
 */
#include "twitter/oauth_pin_flow.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <vector>

namespace {

// Each override notes its call as text, except LocationURL and GetSource, and answers from the
// public fields, which a test sets before Run.
struct FakeBrowser : PinFlowBrowser {
    std::vector<std::string> calls;
    // Reported after navigating; a different host or an http scheme here keeps the password from
    // being typed.
    std::string location = "https://web.localhost/oauth/authorize?oauth_token=rt";
    bool authorizeLoads = true;
    // False makes the first allow click fail, which ends the flow before the pause.
    bool allowFound = true;
    // The PIN sits in upper-case CODE tags; resetting this to nothing plays an unreadable page.
    std::optional<std::string> page = std::string("<div id=\"code-desc\"><CODE>4321</CODE></div>");
    // Where the authorize page's forms holding the password field would send it.
    std::vector<std::string> passwordTargets = {"https://web.localhost/sessions"};
    // Told of every call once it is noted.
    std::function<void(const std::string&)> onCall;

    // Records the call, then tells onCall, so the fixture's journal sees it in step with posts and
    // PIN prompts.
    void Note(const std::string& call) {
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }

    void Log_Out() override { Note("logout"); }
    bool WaitNavigateDocument(const std::string& url) override {
        Note("navigate " + url);
        return authorizeLoads;
    }
    bool WaitClick2Document(const std::string&, const std::string& id) override {
        Note("click " + id);
        return allowFound;
    }
    void WaitRefresh() override { Note("refresh"); }
    std::string LocationURL() override { return location; }
    std::vector<std::string> FormTargets(const std::string&, const std::string& type,
                                         const std::string& name) override {
        Note("targets " + type + " " + name);
        return passwordTargets;
    }
    void AutoInput(const std::string&, const std::string&, const std::string& name,
                   const std::string& value) override {
        Note("input " + name + "=" + value);
    }
    void WaitMs(int ms) override { Note("pause " + std::to_string(ms)); }
    std::optional<std::string> GetSource() override { return page; }
};

class PinFlow : public testing::Test {
  protected:
    PinFlowSettings settings{"https://api.localhost/oauth/request_token",
                             "https://api.localhost/oauth/access_token",
                             "https://web.localhost/oauth/authorize", "ckey", "csecret"};
    FakeBrowser browser;
    std::vector<std::pair<std::string, std::string>> posts;
    QStringList messages;
    // Parsed for oauth_token and oauth_token_secret; dropping the secret makes the first post end
    // the flow with a message.
    std::string requestReply = "oauth_token=rt&oauth_token_secret=rs&oauth_callback_confirmed=true";
    std::string accessReply = "oauth_token=at&oauth_token_secret=as&user_id=1";
    // Empty means the user closed the PIN box; blanks typed here are trimmed to an empty verifier.
    std::optional<std::string> typedPin;
    int pinAsked = 0;
    // Every step of the flow in its order: the browser's calls, "post " and the address, "ask pin".
    std::vector<std::string> journal;
    // The user gives the flow up while the step of that number (counted from 1) waits.
    std::size_t giveUpDuring = 0;

    void SetUp() override {
        browser.onCall = [this](const std::string& call) { Note(call); };
    }

    void Note(const std::string& step) { journal.push_back(step); }

    // The fixed nonce and timestamp make the bodies repeatable; every post succeeds, answering
    // requestReply for the request-token address and accessReply for any other.
    std::optional<PinFlowTokens> Run() {
        PinFlowPorts ports;
        ports.post = [this](const std::string& url, const std::string& body) {
            Note("post " + url);
            posts.emplace_back(url, body);
            const bool request = url == settings.requestTokenUrl;
            return PinFlowPostResult{true, request ? requestReply : accessReply, {}};
        };
        ports.askPin = [this] {
            Note("ask pin");
            ++pinAsked;
            return typedPin;
        };
        ports.message = [this](const QString& text) { messages << text; };
        ports.nonce = [] { return std::string("abcdefghijklmnopqrstuvwxyz0123"); };
        ports.timestamp = [] { return std::int64_t{1300000000}; };
        // True once the journal holds giveUpDuring steps, so the flow sees the give-up right after
        // that step is noted; zero never gives up.
        ports.givenUp = [this] { return giveUpDuring != 0 && journal.size() >= giveUpDuring; };
        // The blanks in name and password show they are typed as given, untrimmed.
        return get_token(settings, browser, ports, "bob ", "pa ss");
    }

    bool Has(const std::string& call) const {
        return std::find(browser.calls.begin(), browser.calls.end(), call) != browser.calls.end();
    }
};

TEST_F(PinFlow, SignsInAllowsAndExchangesThePageCode) {
    EXPECT_EQ(Run(), (PinFlowTokens{"at", "as"}));
    // Allow is clicked twice with a 2000 ms pause between, and the password forms are checked
    // before anything is typed.
    EXPECT_EQ(browser.calls,
              (std::vector<std::string>{
                  "logout", "navigate https://web.localhost/oauth/authorize?oauth_token=rt", "refresh",
                  "targets password session[password]", "input session[username_or_email]=bob ",
                  "input session[password]=pa ss", "click allow", "pause 2000", "click allow"}));
    ASSERT_EQ(posts.size(), 2u);
    // The verifier comes from the page's code element and follows the request token in the access
    // body.
    EXPECT_NE(posts[1].second.find("oauth_token=rt&oauth_verifier=4321&"), std::string::npos);
    EXPECT_EQ(pinAsked, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PinFlow, PasswordIsNotTypedIntoAnotherSite) {
    for (const char* location :
         {"https://evil.localhost/oauth/authorize", "http://web.localhost/oauth/authorize"}) {
        browser.calls.clear();
        posts.clear();
        browser.location = location;
        EXPECT_FALSE(Run().has_value()) << location;
        EXPECT_FALSE(Has("input session[password]=pa ss")) << location;
        // Only the request-token post happens; the flow stops before typing the password.
        EXPECT_EQ(posts.size(), 1u) << location;
    }
}

// A secure authorize page whose password form, or one of its buttons, would post to http gets no
// password; the flow ends without a message, as when the page did not load.
TEST_F(PinFlow, PasswordIsNotTypedIntoAFormThatSendsItInTheClear) {
    const struct {
        std::vector<std::string> targets;
        bool typed;
    } cases[] = {
        {{"http://web.localhost/sessions"}, false},
        {{"https://web.localhost/sessions", "http://web.localhost/sessions"}, false},
        {{"https://web.localhost/sessions", "https://web.localhost/other"}, true},
        {{}, true},
    };
    // Any http target blocks typing, while no target at all still allows it.
    for (const auto& c : cases) {
        browser.calls.clear();
        posts.clear();
        browser.passwordTargets = c.targets;
        EXPECT_EQ(Run().has_value(), c.typed) << testing::PrintToString(c.targets);
        EXPECT_EQ(Has("input session[password]=pa ss"), c.typed) << testing::PrintToString(c.targets);
        EXPECT_EQ(posts.size(), c.typed ? 2u : 1u) << testing::PrintToString(c.targets);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PinFlow, MissingRequestTokenEndsBeforeTheBrowser) {
    requestReply = "oauth_token=rt";
    EXPECT_FALSE(Run().has_value());
    EXPECT_EQ(messages, QStringList{QStringLiteral("リクエストトークンエラー")});
    // The reply lacks oauth_token_secret, so the flow stops at the first post with an error box
    // and never touches the browser.
    EXPECT_TRUE(browser.calls.empty());
}

TEST_F(PinFlow, AsksForThePinWhenThePageHasNone) {
    browser.page = std::string("<div id=\"code-desc\"><code></code></div>");
    typedPin = std::string("  ");
    EXPECT_EQ(Run(), (PinFlowTokens{"at", "as"}));
    EXPECT_EQ(pinAsked, 1);
    EXPECT_NE(posts[1].second.find("oauth_verifier=&"), std::string::npos);

    // Closing the PIN box instead ends the flow before the access-token post.
    posts.clear();
    typedPin.reset();
    EXPECT_FALSE(Run().has_value());
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(PinFlow, FailedAllowOrUnreadablePageEndsQuietly) {
    browser.allowFound = false;
    EXPECT_FALSE(Run().has_value());
    EXPECT_FALSE(Has("pause 2000"));
    browser.allowFound = true;
    browser.page.reset();
    EXPECT_FALSE(Run().has_value());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(pinAsked, 0);
}

// The flow is given up only while one of its steps waits (the user closes the dialog meanwhile): it
// ends there, without a further request, page action or box, and without tokens.
TEST_F(PinFlow, GivenUpWhileAStepWaitsEndsAtThatStep) {
    browser.page = std::string("<div id=\"code-desc\"><code></code></div>");
    typedPin = std::string("4321");
    ASSERT_TRUE(Run().has_value());
    const std::vector<std::string> steps = journal;
    // The waits in the order a full run makes them; the target lookup and the typing are not among
    // them.
    const std::vector<std::string> waits = {"post https://api.localhost/oauth/request_token",
                                            "navigate https://web.localhost/oauth/authorize?oauth_token=rt",
                                            "refresh",
                                            "click allow",
                                            "pause 2000",
                                            "click allow",
                                            "ask pin",
                                            "post https://api.localhost/oauth/access_token"};
    std::size_t next = 0;
    // Walks the full run's steps, matching the waits in order, and reruns the flow giving up at
    // each one's position; the journal must then end exactly at that step.
    for (std::size_t step = 1; step <= steps.size(); ++step) {
        if (next == waits.size() || steps[step - 1] != waits[next])
            continue;
        ++next;
        journal.clear();
        posts.clear();
        pinAsked = 0;
        giveUpDuring = step;
        EXPECT_FALSE(Run().has_value()) << steps[step - 1];
        EXPECT_EQ(journal, std::vector<std::string>(steps.begin(), steps.begin() + static_cast<long>(step)))
            << "given up during " << steps[step - 1];
        EXPECT_TRUE(messages.isEmpty()) << steps[step - 1];
    }
    // Every listed wait must have been found in the full run.
    EXPECT_EQ(next, waits.size());
}

TEST_F(PinFlow, AccessReplyWithoutSecretFails) {
    accessReply = "oauth_token=at";
    EXPECT_FALSE(Run().has_value());
    // The access reply lacks its secret, so the flow ends with the token-failure box.
    EXPECT_EQ(messages, QStringList{QStringLiteral("トークン取得失敗")});
}

} // namespace

/*
 * Runs the account dialog's whole PIN flow against the fakes. The flow gets a request token from
 * the API, signs in through the browser window on the authorize page, finds the PIN or asks for
 * it, and trades it for an access token. Each test builds the two global forms with CreateDialogs,
 * fills the dialog with OpenForAdding and clicks bGetToken, whose click runs the flow to its end
 * before the checks. OnceWhen hooks step in part-way, for example to cancel or to send a quit
 * signal. The checks look at the captured messages, the token requests and sign-ins the fake
 * recorded, the web requests sent and the edits left behind.
 */
#include "tests/gui/twitter/pin_flow_fixture.h"

#include "accounts/account_file_format.h"
#include "accounts/account_list_view.h"
#include "platform/secret_protector.h"
#include "tests/fakes/blog_fake.h"
#include "tests/gui/counted_quit.h"
#include "tests/support/once_when.h"
#include "tests/support/twitter_account_row.h"

#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <fstream>
#include <iterator>
#include <ostream>

#include <unistd.h>

namespace {

using Fake = fakes::TwitterWebFake;

// Reads the whole file as raw bytes, so the stored account file can be searched for secrets
// exactly as written.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using AccountDialogPinFlow = PinFlowFixture;

TEST_F(AccountDialogPinFlow, AddingAnAccountFetchesTheTokenPairAndKeepsItAcrossARestart) {
    // Start runs the main window, and frmMain must point at it before CreateDialogs so that the
    // dialogs see it as at program start-up.
    Start();
    frmMain = form.get();
    CreateDialogs();
    // The main window's warm-up and the dialog's own, each sent beside its window.
    EXPECT_TRUE(api.waitForRequests(2, std::chrono::seconds(20)));
    // The two warm-ups both reach the portal's login configuration path.
    EXPECT_EQ(api.requestsTo(Fake::kPortalHost, "/config/login").size(), 2u);
    bool browserShownAtTheEnd = false;
    // Records each message and whether the browser window was still visible when it came;
    // returning true answers the box.
    widgets::msgbox::SetHandlerForTests([&](const widgets::msgbox::Message& message) {
        messages << message.text;
        browserShownAtTheEnd = frmSub2->isVisible();
        return true;
    });
    bool tokenBoxesWritable = false;
    // The zero-delay timer fires once the add button's handler is waiting in the dialog, so these
    // steps fill in and drive the dialog while it is open.
    QTimer::singleShot(0, frmSUB1, [&] {
        frmSUB1->eID->setText(QStringLiteral("bob"));
        frmSUB1->ePASS->setText(QStringLiteral("pa ss"));
        frmSUB1->bGetToken->click();
        // Read right after the flow: the token boxes that adding makes read-only must be writable
        // again once the tokens are in.
        tokenBoxesWritable = !frmSUB1->eAT->isReadOnly() && !frmSUB1->eATS->isReadOnly();
        frmSUB1->bOK->click();
        // A dialog that refused OK would hold the test: the checks below tell what went wrong.
        if (frmSUB1->isVisible())
            frmSUB1->reject();
    });
    Find<QPushButton>("bAdd")->click();

    // Exactly one message, the completion one, and no error boxes before it.
    EXPECT_EQ(messages, QStringList{QStringLiteral("取得完了しました.")});
    // The browser window was still shown when the completion box came and was hidden afterwards.
    EXPECT_TRUE(browserShownAtTheEnd);
    EXPECT_FALSE(frmSub2->isVisible());
    EXPECT_TRUE(frmSUB1->bGetToken->isEnabled());
    EXPECT_TRUE(tokenBoxesWritable);
    const std::vector<Fake::TokenRequest> requests = twitter.tokenRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, Fake::kRequestTokenPath);
    // The streamed front() is only evaluated when the check fails, that is, when problems holds at
    // least one entry.
    EXPECT_TRUE(requests[0].problems.empty()) << requests[0].problems.front();
    EXPECT_EQ(requests[1].path, Fake::kAccessTokenPath);
    EXPECT_TRUE(requests[1].problems.empty()) << requests[1].problems.front();
    ASSERT_EQ(twitter.signIns().size(), 1u);
    // The password reaches the sign-in exactly as typed, its space included.
    EXPECT_EQ(twitter.signIns()[0].password, "pa ss");

    const TIDRow expected = TwitterAccountRow("bob", "pa ss", Fake::kAccessToken, Fake::kAccessSecret);
    ASSERT_EQ(form->LvTIDItiran->topLevelItemCount(), 1);
    EXPECT_EQ(TIDRowOf(form->LvTIDItiran->topLevelItem(0)), expected);
    // The stored account file must not contain the password or either access token as plain bytes.
    const std::string stored = ReadBytes(Etc("taccounts.dat"));
    for (const std::string& secret :
         {std::string("pa ss"), std::string(Fake::kAccessToken), std::string(Fake::kAccessSecret)})
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;

    // After a restart the account list loads the same row back from the stored file.
    CloseAndEnd();
    Start();
    frmMain = form.get();
    ASSERT_EQ(form->LvTIDItiran->topLevelItemCount(), 1);
    EXPECT_EQ(TIDRowOf(form->LvTIDItiran->topLevelItem(0)), expected);
}

// How the page after "allow" shows the PIN, and whether the user is asked for it.
struct PinCase {
    const char* name;
    Fake::PinPage page;
    // Passed to the fake's setSecondAllow: whether the flow meets one more allow page before the
    // PIN.
    bool secondAllow;
    // What the PIN box answers when asked; nullopt means the box is cancelled.
    std::optional<QString> typed;
    // How many times the PIN box must be asked: 0 when the page shows the code.
    int asked;
};

void PrintTo(const PinCase& c, std::ostream* out) {
    *out << c.name;
}

class AccountDialogPinPages : public PinFlowFixture, public testing::WithParamInterface<PinCase> {};

TEST_P(AccountDialogPinPages, FindsOrAsksForThePin) {
    const PinCase& pin = GetParam();
    twitter.setPinPage(pin.page);
    twitter.setSecondAllow(pin.secondAllow);
    typedPin = pin.typed;
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    frmSUB1->bGetToken->click();
    // When the page shows the code, in either letter case, no box is asked. Otherwise the typed
    // answer is used, trimmed, and it must equal Fake::kPin for the verifier check below to hold.
    EXPECT_EQ(pinAsked, pin.asked);
    EXPECT_EQ(messages, QStringList{QStringLiteral("取得完了しました.")});
    EXPECT_EQ(frmSUB1->eAT->text(), Q(Fake::kAccessToken));
    EXPECT_EQ(frmSUB1->eATS->text(), Q(Fake::kAccessSecret));
    ASSERT_EQ(twitter.tokenRequests().size(), 2u);
    EXPECT_EQ(twitter.tokenRequests()[1].verifier, Fake::kPin);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AccountDialogPinPages,
    testing::Values(PinCase{"LowerCaseCode", Fake::PinPage::LowerCase, false, std::nullopt, 0},
                    PinCase{"UpperCaseCode", Fake::PinPage::UpperCase, false, std::nullopt, 0},
                    PinCase{"SecondAllowPage", Fake::PinPage::LowerCase, true, std::nullopt, 0},
                    PinCase{"NoCodeAsksTrimmed", Fake::PinPage::NoCode, false, QStringLiteral(" 4829163 "),
                            1},
                    PinCase{"EmptyCodeAsks", Fake::PinPage::EmptyCode, false, QStringLiteral("4829163"), 1}),
    [](const testing::TestParamInfo<PinCase>& info) { return std::string(info.param.name); });

// One row of the dialog's failure table: what goes wrong and the one message shown, if any.
struct FailureCase {
    const char* name;
    // Sets the fake's answers before the flow. It is left empty for the cases that the dialog's
    // own input checks stop.
    std::function<void(Fake&)> arrange;
    QString userName;
    QString password;
    std::optional<QString> typed;
    std::optional<QString> message;     // the exact text of the one message
    std::optional<QString> messagePart; // an error's text: a part the one message holds
    // Token requests sent before the flow stops: 0 when an input check fails, 1 once the request
    // token is asked, 2 once the access token is asked.
    std::size_t tokenRequests;
    // The authorize page never answers: the browser window's watchdog is the test.
    bool authorizeHeld = false;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class AccountDialogPinFailures : public PinFlowFixture, public testing::WithParamInterface<FailureCase> {};

TEST_P(AccountDialogPinFailures, ShowTheirMessageAndLeaveTheEditsAlone) {
    const FailureCase& failure = GetParam();
    // arrange may be empty, and calling an empty std::function would throw.
    if (failure.arrange)
        failure.arrange(twitter);
    typedPin = failure.typed;
    CreateDialogs();
    OpenForAdding(failure.userName, failure.password);
    // The watchdog is shortened only once the authorize page has been requested, so earlier waits
    // keep their length and only the held page times out.
    if (failure.authorizeHeld)
        ShortenWatchdogWhen(frmSub2, frmSub2->TimerTimeout,
                            [this] { return !web.requestsTo(Fake::kWebHost, Fake::kAuthorizePath).empty(); });
    frmSUB1->bGetToken->click();

    // Three ways to check the message: the exact text, a part it holds, or no message at all.
    if (failure.message) {
        EXPECT_EQ(messages, QStringList{*failure.message});
    } else if (failure.messagePart) {
        ASSERT_EQ(messages.size(), 1);
        // Checked non-empty because an empty messagePart (the dropped connection) is contained in
        // any string and alone would accept an empty message.
        EXPECT_FALSE(messages[0].isEmpty());
        EXPECT_TRUE(messages[0].contains(*failure.messagePart)) << messages[0].toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
    // No message may show the consumer secret, the request token's secret or the password.
    for (const QString& message : messages)
        for (const std::string& secret :
             {kKeys.consumerSecret, std::string(Fake::kRequestSecret), kAccount.password})
            EXPECT_FALSE(message.contains(Q(secret))) << message.toStdString();
    EXPECT_EQ(twitter.tokenRequests().size(), failure.tokenRequests);
    // After any failure the token boxes stay empty and read-only, the button is usable again and
    // the browser window is hidden.
    EXPECT_TRUE(frmSUB1->eAT->text().isEmpty());
    EXPECT_TRUE(frmSUB1->eATS->text().isEmpty());
    EXPECT_TRUE(frmSUB1->eAT->isReadOnly());
    EXPECT_TRUE(frmSUB1->bGetToken->isEnabled());
    EXPECT_FALSE(frmSub2->isVisible());
}

// Sets the answers for the request-token call and the access-token call in one step.
void Answers(Fake& fake, Fake::TokenAnswer request, Fake::TokenAnswer access) {
    fake.setRequestTokenAnswer(request);
    fake.setAccessTokenAnswer(access);
}

const QString kUser = QStringLiteral("bob");
const QString kPassword = QStringLiteral("pa ss");
using A = Fake::TokenAnswer;

INSTANTIATE_TEST_SUITE_P(
    Table, AccountDialogPinFailures,
    testing::Values(
        FailureCase{
            "NoUserName", {}, QStringLiteral(" "), kPassword, {}, QStringLiteral("ユーザー名未入力"), {}, 0},
        FailureCase{"NoPassword", {}, kUser, QString(), {}, QStringLiteral("パスワード未入力"), {}, 0},
        FailureCase{"RequestTokenRefused",
                    [](Fake& f) { Answers(f, A::ServerError, A::Ok); },
                    kUser,
                    kPassword,
                    {},
                    {},
                    QStringLiteral("500"),
                    1},
        FailureCase{"RequestTokenConnectionDropped",
                    [](Fake& f) { Answers(f, A::Dropped, A::Ok); },
                    kUser,
                    kPassword,
                    {},
                    {},
                    QString(),
                    1},
        FailureCase{"RequestTokenWithoutSecret",
                    [](Fake& f) { Answers(f, A::NoSecret, A::Ok); },
                    kUser,
                    kPassword,
                    {},
                    QStringLiteral("リクエストトークンエラー"),
                    {},
                    1},
        FailureCase{"AuthorizePageNeverLoads",
                    [](Fake& f) { f.setAuthorizePage(Fake::AuthorizePage::Held); },
                    kUser,
                    kPassword,
                    {},
                    {},
                    {},
                    1,
                    true},
        FailureCase{"NoAllowButton",
                    [](Fake& f) { f.setAuthorizePage(Fake::AuthorizePage::NoAllow); },
                    kUser,
                    kPassword,
                    {},
                    {},
                    {},
                    1},
        FailureCase{"PinBoxCancelled",
                    [](Fake& f) { f.setPinPage(Fake::PinPage::NoCode); },
                    kUser,
                    kPassword,
                    std::nullopt,
                    {},
                    {},
                    1},
        FailureCase{"PinBoxLeftEmpty",
                    [](Fake& f) { f.setPinPage(Fake::PinPage::EmptyCode); },
                    kUser,
                    kPassword,
                    QString(),
                    {},
                    {},
                    1},
        FailureCase{"AccessTokenRefused",
                    [](Fake& f) { Answers(f, A::Ok, A::ServerError); },
                    kUser,
                    kPassword,
                    {},
                    {},
                    QStringLiteral("500"),
                    2},
        FailureCase{"AccessTokenWithoutSecret",
                    [](Fake& f) { Answers(f, A::Ok, A::NoSecret); },
                    kUser,
                    kPassword,
                    {},
                    QStringLiteral("トークン取得失敗"),
                    {},
                    2}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(AccountDialogPinFlow, RequestTokenErrorLeavesTheBrowserWindowUnused) {
    // A request token without a secret ends the flow before the browser window loads any page.
    twitter.setRequestTokenAnswer(Fake::TokenAnswer::NoSecret);
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    frmSUB1->bGetToken->click();
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(AccountDialogPinFlow, AuthorizePageMovedToAnotherHostGetsNoPassword) {
    twitter.setAuthorizePage(Fake::AuthorizePage::RedirectElsewhere);
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    // The authorize page redirects to another host, and the flow must neither sign in there nor
    // post anything.
    frmSUB1->bGetToken->click();
    const std::vector<fakes::RecordedRequest> elsewhere = web.requestsTo(Fake::kElsewhereHost, "*");
    ASSERT_FALSE(elsewhere.empty());
    for (const fakes::RecordedRequest& request : elsewhere) {
        EXPECT_EQ(request.method, "GET");
        // Searching for "pa" also catches the password when its space is encoded differently.
        EXPECT_EQ(request.body.find("pa"), std::string::npos);
        EXPECT_EQ(request.target.find("pa"), std::string::npos);
    }
    EXPECT_TRUE(twitter.signIns().empty());
    // Only the request token was asked for, and the flow ended without a message or an access
    // token.
    EXPECT_EQ(twitter.tokenRequests().size(), 1u);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(frmSUB1->eAT->text().isEmpty());
}

// A token request that awaits its answer holds no window, and a quit signal gives it up: the program
// saves and is told to quit once, the browser window is not used, the flow ends without a message (as
// when the user closes the dialog) and the edits stay as they were.
TEST_F(AccountDialogPinFlow, AQuitSignalGivesUpATokenRequestThatWaits) {
    // The request token's answer is held, so the flow waits on the API while the quit signal
    // arrives.
    twitter.setRequestTokenAnswer(Fake::TokenAnswer::Held);
    Start();
    frmMain = form.get();
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    // Counts how often the main window is told to quit.
    const CountedQuit quit(*form);
    bool flowRanWhileWaiting = false;
    // Once the first token request is pending, the disabled button shows the flow is running, and
    // the process sends itself SIGTERM.
    OnceWhen(
        frmSUB1, [this] { return twitter.tokenRequests().size() == 1; },
        [&] {
            flowRanWhileWaiting = !frmSUB1->bGetToken->isEnabled();
            ::kill(::getpid(), SIGTERM);
        });
    frmSUB1->bGetToken->click();
    // The held answer arrives only after the flow has ended, so a flow that still ran would go on
    // with it.
    api.release();

    EXPECT_TRUE(flowRanWhileWaiting);
    // One quit, although the signal came while a request waited.
    EXPECT_EQ(quit.quits, 1);
    EXPECT_EQ(twitter.tokenRequests().size(), 1u);
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(frmSUB1->eAT->text().isEmpty());
    EXPECT_TRUE(frmSUB1->bGetToken->isEnabled());
    EXPECT_FALSE(frmSub2->isVisible());
}

// The authorize page of a secure web site (here the portal's host, which the test authority vouches for)
// whose form, or whose allow button, would post to http.
std::string AuthorizePageInTheClear(const std::string& action, const std::string& buttonAction) {
    // The formaction attribute is added only when a button target is given, so the first case
    // posts through the form's action alone.
    const std::string formaction = buttonAction.empty() ? "" : " formaction=\"" + buttonAction + "\"";
    return "<html><head><meta charset=\"UTF-8\"></head><body><form id=\"oauth_form\" action=\"" + action +
           "\" method=\"post\"><input type=\"hidden\" name=\"oauth_token\" value=\"" + Fake::kRequestToken +
           "\"><input type=\"text\" name=\"session[username_or_email]\">"
           "<input type=\"password\" name=\"session[password]\">"
           "<input type=\"submit\" id=\"allow\" value=\"Authorize app\"" +
           formaction + "></form></body></html>";
}

// A secure authorize page that would send the password in the clear gets none: the flow ends without a
// message, as when the authorize page fails, and no request carries the password.
TEST_F(AccountDialogPinFlow, SecureAuthorizePageThatPostsInTheClearGetsNoPassword) {
    // The site becomes the portal host, so the authorize page is served over TLS.
    WriteServices(twitter.portalAddress());
    // The clear address is on the plain web server; the secured one is on the TLS API server.
    const std::string clear = web.url(Fake::kWebHost, Fake::kAuthorizePath);
    const std::string secured = api.url(Fake::kPortalHost, Fake::kAuthorizePath);
    const struct {
        const char* name;
        std::string action;
        std::string buttonAction;
    } cases[] = {{"form action in the clear", clear, ""},
                 {"allow button formaction in the clear", secured, clear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Serves this case's authorize page over TLS in place of the fake's own.
        api.get(Fake::kPortalHost, Fake::kAuthorizePath,
                fakes::Reply::Page(AuthorizePageInTheClear(c.action, c.buttonAction), "UTF-8"));
        CreateDialogs();
        OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
        frmSUB1->bGetToken->click();
        // The authorize page was loaded, yet no sign-in may follow.
        EXPECT_FALSE(api.requestsTo(Fake::kPortalHost, Fake::kAuthorizePath).empty());
        EXPECT_TRUE(twitter.signIns().empty());
        // Bodies are percent-decoded, so the password is caught in its form-encoded spelling too.
        for (const fakes::FakeServer* server : {&web, &api})
            for (const fakes::RecordedRequest& request : server->requests())
                EXPECT_EQ(fakes::PercentDecode(request.body).find(kAccount.password), std::string::npos)
                    << request.host << request.target;
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(frmSUB1->eAT->text().isEmpty());
        // Fresh dialogs for each case, so one case's state cannot carry into the next.
        DestroyDialogs();
    }
}

// A token request that waits while the dialog is closed, and how the dialog is closed.
struct ClosedWhileWaitingCase {
    const char* name;
    bool accessTokenHeld; // else the request token's answer is held
    bool escapeKey;       // else the cancel button
};

void PrintTo(const ClosedWhileWaitingCase& c, std::ostream* out) {
    *out << c.name;
}

class AccountDialogClosedWhileATokenRequestWaits
    : public PinFlowFixture,
      public testing::WithParamInterface<ClosedWhileWaitingCase> {};

// The user who closes the dialog while a token request waits has given the flow up: the request is
// abandoned, nothing more is sent or typed into a page, no box is shown and the edits stay as they were.
TEST_P(AccountDialogClosedWhileATokenRequestWaits, GivesTheFlowUp) {
    const ClosedWhileWaitingCase& c = GetParam();
    if (c.accessTokenHeld)
        twitter.setAccessTokenAnswer(Fake::TokenAnswer::Held);
    else
        twitter.setRequestTokenAnswer(Fake::TokenAnswer::Held);
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    // The held request is the first token request (request token) or the second (access token).
    const std::size_t heldRequest = c.accessTokenHeld ? 2 : 1;
    std::size_t webRequestsAtClose = 0;
    OnceWhen(
        frmSUB1, [&] { return twitter.tokenRequests().size() == heldRequest; },
        [&] {
            webRequestsAtClose = web.requests().size();
            if (c.escapeKey)
                QTest::keyClick(frmSUB1, Qt::Key_Escape);
            else
                frmSUB1->bCancel->click();
            // What the request would have brought comes now: a flow that still ran would go on with it.
            api.release();
        });
    frmSUB1->bGetToken->click();

    // Both the cancel button and the Escape key leave the dialog rejected.
    EXPECT_EQ(frmSUB1->result(), QDialog::Rejected);
    EXPECT_EQ(twitter.tokenRequests().size(), heldRequest);
    // No web request follows the close: the browser window stops with the flow.
    EXPECT_EQ(web.requests().size(), webRequestsAtClose);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(pinAsked, 0);
    EXPECT_TRUE(frmSUB1->eAT->text().isEmpty());
    EXPECT_TRUE(frmSUB1->eATS->text().isEmpty());
    EXPECT_TRUE(frmSUB1->bGetToken->isEnabled());
    EXPECT_FALSE(frmSub2->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Closings, AccountDialogClosedWhileATokenRequestWaits,
                         testing::Values(ClosedWhileWaitingCase{"RequestTokenCancelButton", false, false},
                                         ClosedWhileWaitingCase{"RequestTokenEscapeKey", false, true},
                                         ClosedWhileWaitingCase{"AccessTokenCancelButton", true, false},
                                         ClosedWhileWaitingCase{"AccessTokenEscapeKey", true, true}),
                         [](const testing::TestParamInfo<ClosedWhileWaitingCase>& info) {
                             return std::string(info.param.name);
                         });

// The browser window's waits are the flow's too: the user who closes the dialog while the sign-in page
// loads has given the flow up then, not once that wait's time-out has run out, and the browser window
// goes with the dialog.
TEST_F(AccountDialogPinFlow, ClosedWhileTheSignInPageLoadsGivesTheFlowUp) {
    // The authorize page is held, so the browser window waits on it when the dialog is closed.
    twitter.setAuthorizePage(Fake::AuthorizePage::Held);
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    // Cancels as soon as the authorize page has been requested, while its load still waits.
    OnceWhen(
        frmSUB1, [&] { return !web.requestsTo(Fake::kWebHost, Fake::kAuthorizePath).empty(); },
        [&] { frmSUB1->bCancel->click(); });
    frmSUB1->bGetToken->click();

    // flgTimeOut stays false: the close ended the wait, not the watchdog.
    EXPECT_FALSE(frmSub2->flgTimeOut) << "the flow went on until the page's wait ran out";
    EXPECT_EQ(frmSUB1->result(), QDialog::Rejected);
    EXPECT_EQ(twitter.tokenRequests().size(), 1u);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(frmSub2->isVisible());
    EXPECT_TRUE(frmSUB1->bGetToken->isEnabled());

    // The next flow, the dialog opened again, is not given up by the last one's closing.
    twitter.setAuthorizePage(Fake::AuthorizePage::SignInForm);
    // Lets the held page go, so the next flow's requests are answered.
    web.release();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    frmSUB1->bGetToken->click();
    // The reopened dialog runs the flow to the end with the usual single completion message and
    // fills the access token.
    EXPECT_EQ(messages, QStringList{QStringLiteral("取得完了しました.")});
    EXPECT_EQ(frmSUB1->eAT->text(), Q(Fake::kAccessToken));
}

} // namespace

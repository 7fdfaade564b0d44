/*
 * Tests the browser window form TfrmSub2 alone against a fake web site. It covers the sign-out
 * from the top page, the waits for navigation and document completion, clicking an element by id,
 * reading the page source and the watchdog timer that ends a hung wait. The fixture scales program
 * time and points the form at the fake's web address. Tests check which completion handlers stay
 * attached once a wait ends, and that the watchdog has stopped.
 */
#include "browsing/browser_wait.h"
#include "platform/browser/web_browser.h"
#include "platform/clock.h"
#include "tests/fakes/twitter_web_fake.h"
#include "textutil/controls/cbeditex.h"
#include "twitter/pin_browser_window.h"

#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Fake = fakes::TwitterWebFake;

// The account dialog's browser window on its own against the Twitter web fake; program time runs 50
// times faster (settling pause 60 ms; the watchdog keeps its real length).
class PinBrowserWindow : public testing::Test {
  protected:
    // The API server answers the fake's API and portal host names; the web server answers the site
    // pages and also page.localhost.
    fakes::FakeServer api{{Fake::kApiHost, Fake::kPortalHost}};
    fakes::FakeServer web;
    // The consumer key pair and the account the fake accepts.
    Fake twitter{api, web, {"key", "secret"}, {"bob", "pw"}};
    std::unique_ptr<TfrmSub2> form;

    void SetUp() override {
        platform::SetTimeScaleForTests(0.02);
        form = std::make_unique<TfrmSub2>();
        form->SetTwitterWeb(twitter.webAddress());
        form->show();
    }

    void TearDown() override {
        // Held replies are let go before the form is destroyed, so no request still waits on the
        // fake while the form goes.
        web.release();
        form.reset();
        platform::SetTimeScaleForTests(0);
    }

    TfrmSub2& window() { return *form; }

    // Serves a minimal UTF-8 page with the given body at the path on page.localhost.
    void Serve(const std::string& path, const std::string& body) {
        web.get("page.localhost", path,
                fakes::Reply::Page("<html><body>" + body + "</body></html>", "UTF-8"));
    }
    std::string Page(const std::string& path) const { return web.url("page.localhost", path); }
};

struct SignOutCase {
    const char* name;
    Fake::TopPage page;
    std::vector<std::string> signOuts;
};

void PrintTo(const SignOutCase& c, std::ostream* out) {
    *out << c.name;
}

class PinBrowserSignOut : public PinBrowserWindow, public testing::WithParamInterface<SignOutCase> {};

TEST_P(PinBrowserSignOut, OpensTheMenuThenSignsOutAndRestsOnNavigateComplete) {
    twitter.setTopPage(GetParam().page);
    EXPECT_FALSE(window().NavigateCompleteAttached());
    EXPECT_FALSE(window().DocumentCompleteAttached());
    // Log_Out attaches the navigate-complete handler and leaves it attached. It posts one logout
    // for each sign-out control the top page shows and ends with the watchdog stopped.
    window().Log_Out();
    EXPECT_EQ(twitter.signOuts(), GetParam().signOuts);
    EXPECT_TRUE(window().NavigateCompleteAttached());
    EXPECT_FALSE(window().DocumentCompleteAttached());
    EXPECT_FALSE(window().TimerTimeout->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PinBrowserSignOut,
    testing::Values(
        SignOutCase{"SignedOut", Fake::TopPage::SignedOut, {}},
        SignOutCase{"LogoutForm", Fake::TopPage::SignedInForm, {"/logout?via=a&menu=1"}},
        SignOutCase{"LogoutNav", Fake::TopPage::SignedInNav, {"/logout?via=li&menu=1"}},
        SignOutCase{"Both", Fake::TopPage::SignedInBoth, {"/logout?via=a&menu=1", "/logout?via=li&menu=1"}}),
    [](const testing::TestParamInfo<SignOutCase>& info) { return std::string(info.param.name); });

TEST_F(PinBrowserWindow, LogOutEndsQuietlyWhenTheTopPageDoesNotLoad) {
    // An ftp address is never loaded: Log_Out sends no request yet still ends with the handler
    // attached and no watchdog running.
    window().SetTwitterWeb("ftp://twitter.localhost");
    window().Log_Out();
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(window().NavigateCompleteAttached());
    EXPECT_FALSE(window().TimerTimeout->isActive());
}

TEST_F(PinBrowserWindow, WaitClick2ClicksTheFirstElementWithTheIdOnly) {
    Serve("/ids", "<form action=\"/first\" method=\"post\"><input type=\"submit\" id=\"allow\"></form>"
                  "<form action=\"/second\" method=\"post\"><input type=\"submit\" id=\"allow\"></form>"
                  "<form action=\"/third\" method=\"post\"><input type=\"submit\" id=\"Allow\"></form>");
    web.post("page.localhost", "*", fakes::Reply::Page("<html><body>posted</body></html>", "UTF-8"));
    window().UseNavigateComplete();
    ASSERT_TRUE(window().WaitNavigate(Page("/ids")));
    // No element has the id "deny": the click fails at once and leaves no watchdog running.
    EXPECT_FALSE(window().WaitClick2("input", "deny"));
    EXPECT_FALSE(window().TimerTimeout->isActive());
    // Id matching is case-sensitive and stops at the first match. Of the two "allow" buttons only
    // the first form posts, and "Allow" is never clicked.
    EXPECT_TRUE(window().WaitClick2("input", "allow"));
    std::vector<std::string> posted;
    for (const fakes::RecordedRequest& request : web.requestsTo("page.localhost", "*"))
        if (request.method == "POST")
            posted.push_back(request.path);
    EXPECT_EQ(posted, std::vector<std::string>{"/first"});
    std::string html;
    ASSERT_TRUE(window().GetSource(html));
    EXPECT_NE(html.find("posted"), std::string::npos);
}

TEST_F(PinBrowserWindow, DocumentCompleteHandlerEndsOneWaitAndDetachesItself) {
    Serve("/a", "a");
    // DocumentCompleteWait attaches the document-complete handler for this wait; after the load,
    // neither handler is left attached.
    DocumentCompleteWait documentComplete(window());
    ASSERT_TRUE(window().WaitNavigate(Page("/a")));
    EXPECT_FALSE(window().DocumentCompleteAttached());
    EXPECT_FALSE(window().NavigateCompleteAttached());
    // The address box shows the address that was navigated to.
    EXPECT_EQ(window().eURL->text().toStdString(), Page("/a"));
}

TEST_F(PinBrowserWindow, WaitsGiveUpAtTheWatchdogAndRefreshWaitsForItsDownload) {
    web.get("page.localhost", "/never", fakes::Reply::Held());
    Serve("/a", "a");
    window().UseNavigateComplete();
    // The watchdog keeps its real 60000 ms despite the time scale, so it is cut to 200 ms for the
    // held page.
    EXPECT_EQ(window().TimerTimeout->interval(), 60000);
    window().TimerTimeout->setInterval(200);
    EXPECT_FALSE(window().WaitNavigate(Page("/never")));
    // flgTimeOut is how the window records that the watchdog, not a load, ended the wait.
    EXPECT_TRUE(window().flgTimeOut);
    EXPECT_FALSE(window().TimerTimeout->isActive());
    window().TimerTimeout->setInterval(TBrowserWait::kTimeoutMs);
    // Text that is no address fails without a request and without waiting for the watchdog.
    EXPECT_FALSE(window().WaitNavigate("not an address"));
    ASSERT_TRUE(window().WaitNavigate(Page("/a")));
    EXPECT_TRUE(window().WaitRefresh());
    // The second recorded request for /a shows that WaitRefresh reloaded the page and waited for
    // the download.
    EXPECT_EQ(web.requestsTo("page.localhost", "/a").size(), 2u);
}

} // namespace

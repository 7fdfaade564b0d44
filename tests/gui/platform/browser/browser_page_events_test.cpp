#include "browser_fixture.h"

#include "platform/browser/page_loader.h"

#include <QTimer>

// Navigate-complete comes when the main document is committed: a sub-resource that never answers
// holds only document-complete, which comes once it is answered.
TEST_F(BrowserFixture, SubResourceThatNeverAnswersHoldsOnlyDocumentComplete) {
    for (const char* path : {"/held-image", "/held-script", "/held-frame"}) {
        SCOPED_TRACE(path);
        int documentComplete = 0;
        const auto counting =
            QObject::connect(routines->WebBrowser1, &platform::browser::WebBrowser::documentComplete,
                             routines.get(), [&documentComplete] { ++documentComplete; });
        const std::size_t asked = fake.server().requestsTo("site.localhost", "/never").size();
        ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", path)));
        EXPECT_FALSE(routines->flgTimeOut);
        EXPECT_EQ(routines->LocationURL(), url("site.localhost", path));
        EXPECT_TRUE(
            PumpUntil([&] { return fake.server().requestsTo("site.localhost", "/never").size() > asked; }));
        EXPECT_EQ(documentComplete, 0);
        fake.server().release();
        EXPECT_TRUE(PumpUntil([&] { return documentComplete == 1; }));
        QObject::disconnect(counting);
    }
}

// A load that fails ends its wait at once with False, and the layer's error page is the document.
TEST_F(BrowserFixture, FailedLoadEndsTheWaitAtOnceWithTheErrorPage) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"/loop-a", "Too many redirects"},
        {"/to-ftp", "ftp://site.localhost/file"},
        {"/dropped", "Empty reply from server"},
        {"/download", "cannot be displayed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(routines->WaitNavigate(url("site.localhost", c.path)));
        EXPECT_FALSE(routines->flgTimeOut);
        EXPECT_FALSE(routines->flgNavComp);
        EXPECT_FALSE(routines->flgStop);
        EXPECT_FALSE(routines->TimerTimeout->isActive());
        std::string html;
        ASSERT_TRUE(routines->GetSource(html));
        EXPECT_NE(html.find("Page not loaded"), std::string::npos) << html;
        EXPECT_NE(html.find(c.reason), std::string::npos) << html;
    }
    EXPECT_EQ(fake.server().requestsTo("site.localhost", "/loop-a").size(), 11u);
    // The next navigation is not held by the failures.
    EXPECT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
}

TEST_F(BrowserFixture, FailedRefreshAndPostEndTheirWaitsAtOnce) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    fake.server().get("site.localhost", "/target", fakes::Reply::Dropped());
    EXPECT_FALSE(routines->WaitRefresh());
    EXPECT_FALSE(routines->flgTimeOut);
    fake.server().post("site.localhost", "/echo", fakes::Reply::Redirect("/loop-a"));
    EXPECT_FALSE(routines->WaitPost(url("site.localhost", "/echo"), "a=1"));
    EXPECT_FALSE(routines->flgTimeOut);
}

// The loads of the page still under way end when the next one starts; that is no failure of the next.
TEST_F(BrowserFixture, NextLoadWhileASubResourceIsStillLoadingArrives) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/held-image")));
    EXPECT_TRUE(routines->WaitRefresh());
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_TRUE(routines->WaitNavigate(url("site.localhost", "/held-frame")));
    EXPECT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target"));
}

// A page larger than the layer takes fails as soon as it is known to be, announced or not, instead of
// filling memory.
TEST_F(BrowserFixture, PageOverTheSizeBoundFailsItsWait) {
    const std::size_t tooLarge = platform::browser::PageLoader::kPageSizeBound + 1;
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced);
        fake.server().get("site.localhost", "/flood", fakes::Reply::Flood(tooLarge, announced));
        EXPECT_FALSE(routines->WaitNavigate(url("site.localhost", "/flood")));
        EXPECT_FALSE(routines->flgTimeOut);
        std::string html;
        ASSERT_TRUE(routines->GetSource(html));
        EXPECT_NE(html.find("Page not loaded"), std::string::npos) << html.substr(0, 200);
        EXPECT_NE(html.find("too large"), std::string::npos) << html.substr(0, 200);
    }
}

// The loader's deadline covers the whole navigation: redirects that each answer in time but together
// take longer than the deadline end the load as a failure.
TEST_F(BrowserFixture, LoaderDeadlineCoversEveryRedirectHop) {
    using namespace std::chrono_literals;
    platform::SetHangTimeoutForTests(2000);
    auto& server = fake.server();
    server.get("slow.localhost", "/hop1", fakes::Reply::Redirect("/hop2").after(800ms));
    server.get("slow.localhost", "/hop2", fakes::Reply::Redirect("/hop3").after(800ms));
    server.get("slow.localhost", "/hop3", fakes::Reply::Page("<html><body>late</body></html>").after(800ms));
    platform::browser::WebBrowser browser(true);
    bool failed = false;
    bool arrived = false;
    QObject::connect(&browser, &platform::browser::WebBrowser::navigateError, [&] { failed = true; });
    QObject::connect(&browser, &platform::browser::WebBrowser::navigateComplete, [&] { arrived = true; });
    browser.navigate(QString::fromStdString(url("slow.localhost", "/hop1")));
    const bool ended = PumpUntil([&] { return failed || arrived; }, 30000);
    platform::SetHangTimeoutForTests(0);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(arrived);
}

namespace {

// Has `browser` load `address` and waits for the load to fail: the address it reports, empty when the
// load did not fail.
QUrl FailedLoadAddress(platform::browser::WebBrowser& browser, const std::string& address) {
    QUrl failedAt;
    QObject scope;
    QObject::connect(&browser, &platform::browser::WebBrowser::navigateError, &scope,
                     [&failedAt](quint64, const QUrl& url) { failedAt = url; });
    browser.navigate(QString::fromStdString(address));
    PumpUntil([&] { return !failedAt.isEmpty(); }, 30000);
    return failedAt;
}

} // namespace

// A navigation its deadline ends says so in the layer's words, whether the page itself or the hop a
// redirect led to was late; the address last asked for is the one reported.
TEST_F(BrowserFixture, NavigationPastItsDeadlineSaysThePageDidNotComeInTime) {
    auto& server = fake.server();
    server.get("slow.localhost", "/held", fakes::Reply::Held());
    server.get("slow.localhost", "/to-held", fakes::Reply::Redirect("/held"));
    platform::SetHangTimeoutForTests(500);
    for (const char* path : {"/held", "/to-held"}) {
        SCOPED_TRACE(path);
        platform::browser::WebBrowser browser(true);
        const QUrl failedAt = FailedLoadAddress(browser, url("slow.localhost", path));
        server.release();
        EXPECT_EQ(failedAt.toString().toStdString(), url("slow.localhost", "/held"));
        const std::string page = browser.documentSource().toStdString();
        EXPECT_NE(page.find("The page did not come in time."), std::string::npos) << page;
        EXPECT_EQ(page.find("timed out"), std::string::npos) << page;
    }
    platform::SetHangTimeoutForTests(0);
}

// A redirect the loader refuses reports as the last address the one that answered with it, never the
// address it pointed to.
TEST_F(BrowserFixture, RefusedRedirectReportsTheAddressThatAnsweredIt) {
    for (const char* path : {"/to-ftp", "/loop-a"}) {
        SCOPED_TRACE(path);
        platform::browser::WebBrowser browser(true);
        const QUrl failedAt = FailedLoadAddress(browser, url("site.localhost", path));
        const auto asked = fake.server().requestsTo("site.localhost", "/*");
        ASSERT_FALSE(asked.empty());
        const std::string last = url("site.localhost", asked.back().path);
        EXPECT_EQ(failedAt.toString().toStdString(), last);
        EXPECT_EQ(browser.locationUrl().toString().toStdString(), last);
        fake.server().clearRequests();
    }
}

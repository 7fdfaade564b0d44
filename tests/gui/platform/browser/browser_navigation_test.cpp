/*
 * Drives the fixture's TBrowserRoutines against a fake server whose recorded requests show which
 * code fetched each page. Links and meta refreshes must each be fetched once, with the layer's own
 * headers. Page scripts run only in re-created browsers, depending on the IE mode and the
 * no-scripts choice. Toolbar buttons do nothing while the browser is owned, a load begun before
 * the wait is armed must not set flgNavComp, and the script error handler must keep the dialog
 * hidden.
 */
#include "browser_fixture.h"

// A link Chromium would follow is refused there and fetched by our own loader.
TEST_F(BrowserFixture, RefusedLinkNavigationIsLoadedThroughOurCode) {
    const std::string page = url("site.localhost", "/link");
    ASSERT_TRUE(routines->WaitNavigate(page));
    ASSERT_TRUE(routines->WaitClickA("a", "golink", false));
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target?from=link"));
    const auto requests = fake.server().requestsTo("site.localhost", "/target");
    // A single request shows the target was fetched once, not by Chromium and the loader both.
    ASSERT_EQ(requests.size(), 1u);
    // Our loader's own headers, not Chromium's.
    EXPECT_EQ(requests[0].header("Accept-Language"), "ja-JP");
    EXPECT_EQ(requests[0].header("Referer"), page);
    std::string html;
    ASSERT_TRUE(routines->GetSource(html));
    EXPECT_NE(html.find("arrived"), std::string::npos);
}

TEST_F(BrowserFixture, MetaRefreshIsLoadedThroughOurCode) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/meta-refresh")));
    // The refresh fires after WaitNavigate has returned, so the location is polled until it lands.
    ASSERT_TRUE(
        PumpUntil([&] { return routines->LocationURL() == url("site.localhost", "/target?from=meta"); }));
    const auto requests = fake.server().requestsTo("site.localhost", "/target");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Accept-Language"), "ja-JP");
}

TEST_F(BrowserFixture, FirstBrowserRunsNoPageScriptsAndReCreatedOnesDo) {
    // Read after each load; going by the cases, it reads 'scripted' only when the page's own
    // script ran.
    const QString mark = QStringLiteral("document.getElementById('mark').textContent");
    struct Case {
        bool recreate;
        int ieMode;
        bool noScripts;
        const char* text;
    };
    const Case cases[] = {
        {false, 0, false, "static"}, // the window's first browser
        {true, 0, true, "scripted"}, // NoScripts counts only at level 10000
        {true, 11000, true, "scripted"}, {true, 10000, true, "static"}, {true, 10000, false, "scripted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ieMode) + (c.noScripts ? " no scripts" : ""));
        // A new TBrowserRoutines for each case, so a case that does not re-create really has the
        // window's first browser.
        TBrowserRoutines own(nullptr, {});
        // Set before ReCreateBrowser so the re-created browser sees the mode; 10000 with no
        // scripts is the only re-created case that stays static.
        own.intIEMode = c.ieMode;
        if (c.recreate)
            own.ReCreateBrowser(c.noScripts);
        ASSERT_TRUE(own.WaitNavigate(url("site.localhost", "/scripted")));
        EXPECT_EQ(own.WebBrowser1->runIsolatedScript(mark).toString().toStdString(), c.text);
    }
}

TEST_F(BrowserFixture, ToolBarDoesNothingWhileTheBrowserIsOwned) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/link")));
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    {
        // Ownership lasts while run lives; the end of the block releases it.
        TBrowserOwnership run = routines->Own();
        EXPECT_TRUE(routines->IsOwned());
        routines->bBackClick();
        routines->bRefClick();
        // Back and refresh were both ignored: the address is the same and no load was started.
        EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target"));
        EXPECT_FALSE(routines->WebBrowser1->isLoading());
    }
    EXPECT_FALSE(routines->IsOwned());
    routines->bBackClick();
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/link"));
    // Go moves forward through history here, undoing the back.
    routines->bGoClick();
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target"));
    // Nothing to go forward to: the error is ignored.
    routines->bGoClick();
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target"));
}

TEST_F(BrowserFixture, EventsOfALoadStartedBeforeTheWaitWasArmedDoNotCount) {
    routines->WebBrowser1->navigate(QString::fromStdString(url("site.localhost", "/target")));
    routines->AttachNavigateComplete();
    // Cleared after the load has already begun, so only events of that earlier load could set it
    // again.
    routines->flgNavComp = false;
    ASSERT_TRUE(PumpUntil(
        [&] { return !routines->WebBrowser1->isLoading() && routines->WebBrowser1->hasDocument(); }));
    // Extra turns of the event loop give any late navigate-complete a chance to arrive.
    for (int i = 0; i < 50; ++i)
        TBrowserRoutines::PumpOnce();
    EXPECT_FALSE(routines->flgNavComp);
    routines->DetachNavigateComplete();
}

TEST_F(BrowserFixture, ScriptErrorHandlerHidesTheDialog) {
    TScriptErrorArgs args;
    routines->WebBrowser1ScriptError(args);
    EXPECT_FALSE(args.Showdialog);
    EXPECT_TRUE(args.ContinueScript);
}

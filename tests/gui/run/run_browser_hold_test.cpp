#include "tests/gui/run/run_flow_fixture.h"

#include "blogs/blog_engine_buttons.h"
#include "platform/browser/web_browser.h"
#include "search/search_main_window.h"
#include "tests/support/once_when.h"

#include <QComboBox>
#include <QSignalSpy>

#include <functional>
#include <vector>

namespace {

// A run holds the main window's browser from start to end, and a login holds it while it works.
class RunBrowserHoldTest : public RunFlowFixture {
  protected:
    void SetUp() override {
        RunFlowFixture::SetUp();
        StartWith({{"v1", "clip", "about"}});
        ConnectBlogButtons(BlogButtonsViewOf(*form));
        AddBlog(Fc2Row());
        QSignalSpy shown(form->Browser().WebBrowser1, &platform::browser::WebBrowser::navigateComplete);
        Search(QStringLiteral("cat"));
        // The search shows its first hit; wait for that page before any run starts.
        if (HitPagesShown() == 0) {
            ASSERT_TRUE(shown.wait(10000));
        }
    }

    // Requests that reached the FC2 sign-in: a post or a login is then driving the browser.
    std::size_t SignIns() {
        std::size_t count = 0;
        for (const fakes::RecordedRequest& request : blog.server().requests())
            count += request.host == fakes::Fc2BlogFake::kSignInHost ? 1 : 0;
        return count;
    }

    // Requests for the watch pages of hits: what the browser asks for when it shows a hit.
    std::size_t HitPagesShown() { return server.requestsTo("www.youtube.localhost", "/watch").size(); }
};

// What the user can reach while a post works: handlers that would create the browser anew or move it.
struct Intrusion {
    const char* name;
    std::function<void(TfrmMain&)> act;
};

TEST_F(RunBrowserHoldTest, NothingReplacesTheBrowserUnderARunningPost) {
    const std::vector<Intrusion> intrusions = {
        {"login button", [](TfrmMain& window) { bLoginClick(BlogButtonsViewOf(window)); }},
        {"blog view", [](TfrmMain& window) { bWatchClick(BlogButtonsViewOf(window)); }},
        {"hit combo", [](TfrmMain& window) { emit window.cboMv_Y->activated(0); }},
        {"search button", [](TfrmMain& window) { bGetMvClick(SearchViewOf(window), VideoSite::YouTube); }},
    };
    ASSERT_EQ(HitPagesShown(), 1u);
    for (const Intrusion& intrusion : intrusions) {
        SCOPED_TRACE(intrusion.name);
        messages.clear();
        const std::size_t entriesBefore = blog.entries().size();
        const std::size_t signInsBefore = SignIns();
        bool acted = false;
        bool replaced = false;
        QString statusAfter;
        OnceWhen(
            form.get(), [&] { return SignIns() > signInsBefore; },
            [&] {
                const platform::browser::WebBrowser* before = form->Browser().WebBrowser1;
                intrusion.act(*form);
                acted = true;
                replaced = form->Browser().WebBrowser1 != before;
                statusAfter = form->LSyoriMsgTopLeft->text();
            });
        StartRun();
        ASSERT_TRUE(acted);
        EXPECT_FALSE(replaced);
        EXPECT_EQ(statusAfter, QStringLiteral("実行中"));
        EXPECT_EQ(blog.entries().size(), entriesBefore + 1);
        EXPECT_EQ(messages, QStringList{QStringLiteral("終了しました.")});
        EXPECT_EQ(HitPagesShown(), 1u);
        EXPECT_FALSE(form->Browser().IsOwned());
    }
}

TEST_F(RunBrowserHoldTest, ARunDoesNotStartWhileALoginDrivesTheBrowser) {
    bool clicked = false;
    OnceWhen(
        form.get(), [&] { return SignIns() > 0; },
        [&] {
            QTest::mouseClick(form->b1, Qt::LeftButton);
            clicked = true;
        });
    QTest::mouseClick(form->bLogin, Qt::LeftButton);
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(blog.entries().empty());
    EXPECT_TRUE(twitter.tweets().empty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(form->bLogin->isEnabled());
    EXPECT_FALSE(form->Browser().IsOwned());

    StartRun();
    EXPECT_EQ(blog.entries().size(), 1u);
    EXPECT_EQ(messages, QStringList{QStringLiteral("終了しました.")});
}

} // namespace

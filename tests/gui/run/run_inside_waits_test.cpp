/*
 * Tests what a user can still do on the main form while a run or a search waits on a held server
 * request. Each test sets up a run or search and uses OnceWhen to act at the moment a chosen
 * request is pending: it clicks buttons or tabs, records what the lock allowed, and then calls
 * server.release so the held answer goes out and the wait ends. StartWithShortening prepares a run
 * whose first step is the shortening script check. WhileTheSearchWaits does the same for a YouTube
 * search. The blog, twitter, messages and server fakes come from RunFlowFixture and are read after
 * the run or search returns.
 */
#include "tests/gui/run/run_flow_fixture.h"

#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "sources/shorten_main.h"
#include "tests/fakes/shorten_script_fake.h"
#include "tests/support/once_when.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>

#include <utility>

// What the user can do while a run or a search waits for a server: only what the run lock leaves
// usable, and nothing that starts a second run or search inside the wait.
namespace {

using fakes::ShortenScriptFake;

// A click on a page's tab, as the user changes the page.
void ClickTab(QTabWidget* pages, int index) {
    // The click lands on the centre of the tab's rectangle, so it goes through the tab bar as a
    // user's click would and not through setCurrentIndex, which is why a locked page can refuse
    // it.
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Adds a shortening script fake on the fixture's server and two helpers that stage a wait for the
// tests below.
class RunInsideWaits : public RunFlowFixture {
  protected:
    // A YouTube hit to post and the shortening switched on with the script's settings filled in.
    void StartWithShortening(ShortenScriptFake::Check check) {
        StartWith({{"v1", "clip", "about"}});
        AddBlog(Fc2Row());
        Search(QStringLiteral("cat"));
        // This sets how the fake answers the script check, for example held until release or
        // reporting the script as not running.
        shorten.setCheck(check);
        form->chkEbTanURL_MZ->setChecked(true);
        form->eSvNM->setText(QStringLiteral("server"));
        // The script folder points at the fake, so its check request is counted by ScriptChecks.
        form->ePhpURL->setText(QString::fromStdString(shorten.folderAddress()));
        // This must match the password given to the fake where it is constructed below.
        form->ePhpPass->setText(QStringLiteral("secret"));
        // Drops the messages that setup, including the search, left behind, so each test sees only
        // what the run says.
        messages.clear();
    }

    // Counts the requests made to the fake's script paths. The tests use the first one as the sign
    // that the check is under way.
    std::size_t ScriptChecks() const { return server.requestsTo(ShortenScriptFake::kHost, "/tiny/*").size(); }

    // Once the YouTube search waits for its first page: the action, then its answer goes out.
    void WhileTheSearchWaits(std::function<void()> action) {
        youtube->holdListing(1);
        // The trigger is exactly one feed request, so the action runs while that first request is
        // held. Releasing afterwards lets the search finish; without the release the search would
        // keep waiting.
        OnceWhen(
            form.get(), [this] { return youtube->feedRequests().size() == 1; },
            [this, action = std::move(action)] {
                action();
                server.release();
            });
    }

    // Shares the fixture's server, so server.release also frees this fake's held check.
    ShortenScriptFake shorten{server, "secret"};
};

// Neither a second start nor a search (whose client is waiting) starts inside the check, and neither
// page changes.
TEST_F(RunInsideWaits, TheRunIsLockedFromTheScriptCheckOnAndASecondStartDoesNothing) {
    // The check stays held until release, which leaves room for the clicks below to happen inside
    // it.
    StartWithShortening(ShortenScriptFake::Check::RunningWhenReleased);
    form->Services.dailymotion = server.url("dailymotion.localhost", "");
    // Because a keyword is given, a missing Dailymotion request can only come from the lock and
    // not from a missing-keyword refusal.
    form->eMvKWD_D->setText(QStringLiteral("dog"));
    bool lockedDuringCheck = false;
    std::pair<int, int> pagesAfterTabClicks;
    OnceWhen(
        form.get(), [this] { return ScriptChecks() == 1; },
        [&] {
            // Locked means start, the close button and the blog list are disabled, and only the
            // stop button stays usable.
            lockedDuringCheck = !form->b1->isEnabled() && form->b2->isEnabled() && !form->bEnd->isEnabled() &&
                                !form->LvSiteItiran->isEnabled();
            QTest::mouseClick(form->b1, Qt::LeftButton);
            QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);
            ClickTab(form->PageControl1, 1);
            ClickTab(form->PageControl2, 2);
            // Expected (0, 1): both tab clicks are refused, and each control keeps the page it had
            // before.
            pagesAfterTabClicks = {form->PageControl1->currentIndex(), form->PageControl2->currentIndex()};
            // Releasing inside the callback lets the check answer, so the run goes on to post and
            // tweet.
            server.release();
        });

    QTest::mouseClick(form->b1, Qt::LeftButton);

    EXPECT_TRUE(lockedDuringCheck);
    EXPECT_EQ(pagesAfterTabClicks, std::make_pair(0, 1));
    // One check only: the second click on b1 did not start another run.
    EXPECT_EQ(ScriptChecks(), 1u);
    EXPECT_TRUE(server.requestsTo("dailymotion.localhost", "*").empty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("終了しました.")});
    EXPECT_EQ(blog.entries().size(), 1u);
    EXPECT_EQ(twitter.tweets().size(), 1u);
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(form->b2->isEnabled());
}

TEST_F(RunInsideWaits, AFailedScriptCheckReleasesTheLockAndShowsTheServerPage) {
    // The fake reports the script as down, so the run should fail at the check.
    StartWithShortening(ShortenScriptFake::Check::NotRunning);
    // What the last run's failed tweet left there.
    form->lblIng->setText(QStringLiteral("ツイート失敗"));

    QTest::mouseClick(form->b1, Qt::LeftButton);

    EXPECT_EQ(messages, QStringList{ShortenScriptDownMessage()});
    // Index 2 is the server page, which the test name says is shown after a failed check.
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(form->b2->isEnabled());
    EXPECT_TRUE(form->bEnd->isEnabled());
    EXPECT_TRUE(form->LvSiteItiran->isEnabled());
    // The running label is cleared, while lblIng keeps the earlier text because a failed check
    // does not overwrite it.
    EXPECT_TRUE(form->LSyoriMsgTopLeft->text().isEmpty());
    EXPECT_EQ(form->lblIng->text(), QStringLiteral("ツイート失敗"));
    EXPECT_TRUE(blog.entries().empty());
}

TEST_F(RunInsideWaits, StopDuringTheScriptCheckEndsItWithoutAFalseMessage) {
    StartWithShortening(ShortenScriptFake::Check::RunningWhenReleased);
    // The stop button is clicked while the check request is still held.
    OnceWhen(
        form.get(), [this] { return ScriptChecks() == 1; },
        [this] { QTest::mouseClick(form->b2, Qt::LeftButton); });

    QTest::mouseClick(form->b1, Qt::LeftButton);
    // The release only comes after the run's click has returned, so the stop ended the wait
    // without the check's answer. The release frees the request that was left held.
    server.release();

    // The message list is empty, so no script-down message and no stop message is shown.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(form->b2->isEnabled());
    EXPECT_FALSE(form->Browser().flgStop);
    EXPECT_TRUE(blog.entries().empty());
}

TEST_F(RunInsideWaits, StartDuringASearchDoesNothing) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    WritePending("hello world\t\t2000/01/01 00:00:00\r\n");
    WhileTheSearchWaits([this] { QTest::mouseClick(form->b1, Qt::LeftButton); });

    Search(QStringLiteral("cat"));

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(twitter.tweets().empty());
    EXPECT_EQ(TweetFile("A.txt"), "hello world\t\t2000/01/01 00:00:00\r\n");
    // The search still finished with its single hit despite the click.
    EXPECT_EQ(form->cboMv_Y->count(), 1);
}

TEST_F(RunInsideWaits, ASearchDuringAnotherSearchDoesNothing) {
    StartWith({{"v1", "clip", "about"}});
    form->Services.dailymotion = server.url("dailymotion.localhost", "");
    WhileTheSearchWaits([this] {
        form->eMvKWD_D->setText(QStringLiteral("dog"));
        QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);
    });

    Search(QStringLiteral("cat"));

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // The Dailymotion button did nothing inside the YouTube search, and page 1 stays current.
    EXPECT_TRUE(server.requestsTo("dailymotion.localhost", "*").empty());
    EXPECT_EQ(form->cboMv_Y->count(), 1);
    EXPECT_EQ(form->PageControl2->currentIndex(), 1);
}

// The search buttons stay usable while a post works, but the source page stays the run's.
TEST_F(RunInsideWaits, ASearchWithoutKeywordDuringAPostLeavesTheSourcePage) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    Search(QStringLiteral("cat"));
    int pageAfterSearchClick = -1;
    // Acts once the post has reached the blog's sign-in host, that is, in the middle of the post.
    OnceWhen(
        form.get(), [this] { return BlogReached(fakes::Fc2BlogFake::kSignInHost); },
        [&] {
            // With the keyword cleared, the search button answers with its missing-keyword
            // message, which shows the button is still active during the post.
            form->eMvKWD_D->clear();
            QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);
            pageAfterSearchClick = form->PageControl2->currentIndex();
        });

    StartRun();

    EXPECT_EQ(pageAfterSearchClick, 1);
    // The keyword message comes first, then the run's normal end message, so the post was not
    // disturbed.
    EXPECT_EQ(messages, (QStringList{kSearchKeywordMissingMessage, QStringLiteral("終了しました.")}));
    const auto tweets = twitter.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    // The tweet starts with the YouTube hit's title "clip", so the run used its own source page.
    EXPECT_EQ(tweets[0].status.rfind("clip ", 0), 0u) << tweets[0].status;
}

// The entry is about the hit of the page the automatic mode searched, whatever page the user clicks.
TEST_F(RunInsideWaits, ATabChangeDuringTheAutomaticModesSearchKeepsItsSource) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    // A Dailymotion hit is made ready on page 2, so a run that wrongly followed the tab click
    // would post "other".
    form->slMv_D = {"other\t<embed>\t\thttp://dailymotion.localhost/video/x9\t\tabout"};
    form->cboMv_D->addItem(QStringLiteral("other"));
    form->cboMv_D->setCurrentIndex(0);
    form->chkAuto->setChecked(true);
    WritePending("[[MOVIE_Y]]\tcat\t2000/01/01 00:00:01\r\n");
    int pageAfterTabClick = -1;
    WhileTheSearchWaits([&] {
        ClickTab(form->PageControl2, 2);
        pageAfterTabClick = form->PageControl2->currentIndex();
    });

    StartRun();

    EXPECT_EQ(pageAfterTabClick, 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    const auto tweets = twitter.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    // The tweet is the YouTube hit's title followed by the entry address, not the Dailymotion hit.
    EXPECT_EQ(tweets[0].status, "clip " + entries[0].address);
    ASSERT_EQ(form->slPostedLog.size(), 1u);
    // The posted log holds field 4 of the first YouTube hit.
    EXPECT_NE(form->slPostedLog[0].find(MovieHitField(form->slMv_Y[0], 4)), std::string::npos);
    EXPECT_EQ(TweetFile("B.txt"), entries[0].address + "\tcat\t2000/01/01 00:00:01\r\n");
}

} // namespace

#include "browser_fixture.h"

#include "browsing/browser_wait.h"

#include "platform/browser/browser_profile.h"
#include "tests/support/once_when.h"

#include <QDialog>
#include <QTimer>

namespace {

// A modal dialog over `parent`, held for a second and a half: the page a wait awaits at "/never" is
// let go once its request came, while the dialog is up.
void HoldDialogWhileThePageComes(QWidget* parent, fakes::FakeServer& server, bool& shown) {
    QDialog dialog(parent);
    OnceWhen(
        &dialog, [&] { return !server.requestsTo("site.localhost", "/never").empty(); },
        [&] {
            shown = dialog.isVisible();
            server.release();
        });
    QTimer::singleShot(1500, &dialog, &QDialog::reject);
    dialog.exec();
}

} // namespace

TEST_F(BrowserFixture, WaitNavigateSucceedsAndWritesTheAddress) {
    const std::string target = url("site.localhost", "/target");
    ASSERT_TRUE(routines->WaitNavigate(target));
    EXPECT_TRUE(routines->flgNavComp);
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    EXPECT_EQ(routines->LocationURL(), target);
    EXPECT_EQ(routines->Panel5.eURL->text().toStdString(), target);
    const auto requests = fake.server().requestsTo("site.localhost", "/target");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("User-Agent"), platform::browser::kUserAgent);
}

// A faster program clock shortens the pauses, never the watchdog: a page takes real time.
TEST_F(BrowserFixture, TheWatchdogKeepsItsRealLengthUnderAFasterClock) {
    EXPECT_EQ(routines->TimerTimeout->interval(), 60000);
}

TEST_F(BrowserFixture, WatchdogEndsAPageThatNeverCompletes) {
    routines->TimerTimeout->setInterval(200);
    EXPECT_FALSE(routines->WaitNavigate(url("site.localhost", "/never")));
    EXPECT_TRUE(routines->flgTimeOut);
    EXPECT_FALSE(routines->flgNavComp);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    // The next wait gets a watchdog of its own.
    fake.server().release();
    routines->TimerTimeout->setInterval(TBrowserWait::kTimeoutMs);
    EXPECT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    EXPECT_FALSE(routines->flgTimeOut);
}

TEST_F(BrowserFixture, WaitStartedWithStopSetStartsItsActionAndReturnsFalse) {
    routines->flgStop = true;
    EXPECT_FALSE(routines->WaitNavigate(url("site.localhost", "/target")));
    EXPECT_TRUE(routines->flgStop);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    // The navigation went out; the events processed later carry it to the server.
    EXPECT_TRUE(PumpUntil([&] { return !fake.server().requestsTo("site.localhost", "/target").empty(); }));
}

TEST_F(BrowserFixture, NavigationThatCannotStartSetsStop) {
    EXPECT_FALSE(routines->WaitNavigate("not an address"));
    EXPECT_TRUE(routines->flgStop);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, WaitRefreshEndsOnDownloadCompleteWithoutNavigateComplete) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    routines->flgNavComp = false;
    EXPECT_TRUE(routines->WaitRefresh());
    EXPECT_TRUE(routines->flgDLComp);
    EXPECT_FALSE(routines->flgNavComp);
    EXPECT_EQ(fake.server().requestsTo("site.localhost", "/target").size(), 2u);
}

TEST_F(BrowserFixture, WaitRefreshWithoutPageFailsAndLeavesStop) {
    EXPECT_FALSE(routines->WaitRefresh());
    EXPECT_FALSE(routines->flgStop);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, WatchdogSwitchedOnAgainKeepsItsCount) {
    routines->SetTimerTimeout(true);
    const int first = routines->TimerTimeout->remainingTime();
    ASSERT_TRUE(PumpUntil([&] { return routines->TimerTimeout->remainingTime() < first - 50; }));
    routines->SetTimerTimeout(true);
    EXPECT_LT(routines->TimerTimeout->remainingTime(), first - 50);
    routines->SetTimerTimeout(false);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, TimerTimeoutTimerSwitchesOffAndSetsTheFlag) {
    routines->SetTimerTimeout(true);
    routines->TimerTimeoutTimer();
    EXPECT_TRUE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, StopPressedDuringAWaitEndsItBeforeTheWatchdog) {
    QTimer::singleShot(50, routines.get(), [this] { routines->flgStop = true; });
    EXPECT_FALSE(routines->WaitNavigate(url("site.localhost", "/never")));
    EXPECT_TRUE(routines->flgStop);
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

// A modal dialog opened during a wait holds the watchdog: the page that came while it was open, far
// longer than the watchdog's length, ends the wait with success once it is closed. The watchdog runs
// on afterwards and still ends a page that never comes.
TEST_F(BrowserFixture, AModalDialogOpenDuringAWaitHoldsTheWatchdog) {
    routines->TimerTimeout->setInterval(300);
    bool dialogShown = false;
    QTimer::singleShot(0, panel4.get(),
                       [&] { HoldDialogWhileThePageComes(panel4.get(), fake.server(), dialogShown); });
    EXPECT_TRUE(routines->WaitNavigate(url("site.localhost", "/never")));
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    EXPECT_EQ(routines->TimerTimeout->interval(), 300);

    EXPECT_FALSE(routines->WaitNavigate(url("site.localhost", "/never")));
    EXPECT_TRUE(routines->flgTimeOut);
    routines->TimerTimeout->setInterval(TBrowserWait::kTimeoutMs);
}

// The wait itself runs inside a dialog that was up before it (its window blocked all along), and a
// second dialog opens over that one during the wait: the page that came while the second was open ends
// the wait with success.
TEST_F(BrowserFixture, ADialogOpenedOverAnEarlierDialogDuringAWaitHoldsTheWatchdog) {
    routines->TimerTimeout->setInterval(300);
    QDialog earlier(panel4.get());
    bool dialogShown = false;
    bool waited = false;
    QTimer::singleShot(0, &earlier, [&] {
        QTimer::singleShot(0, &earlier,
                           [&] { HoldDialogWhileThePageComes(&earlier, fake.server(), dialogShown); });
        waited = routines->WaitNavigate(url("site.localhost", "/never"));
        earlier.reject();
    });
    earlier.exec();

    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    routines->TimerTimeout->setInterval(TBrowserWait::kTimeoutMs);
}

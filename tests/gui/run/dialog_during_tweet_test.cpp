#include "tests/gui/run/run_flow_fixture.h"

#include "platform/net/http_settings.h"
#include "platform/quit_requested.h"
#include "tests/gui/counted_quit.h"
#include "tests/support/once_when.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds kReadTimeout{1000};
// Far beyond the quit's few seconds for a tweet's answer.
constexpr std::chrono::milliseconds kListHeldAfterQuit{15000};

// The window's clients wait a second for an answer instead of thirty.
class DialogDuringTweetTest : public RunFlowFixture {
  protected:
    void SetUp() override {
        RunFlowFixture::SetUp();
        platform::SetPresetReadTimeoutForTests(kReadTimeout);
    }
    void TearDown() override {
        platform::SetPresetReadTimeoutForTests(std::chrono::milliseconds(0));
        RunFlowFixture::TearDown();
    }
};

// The free-space list is opened while the automatic mode's tweet waits and stays open three times
// the read time-out; the API accepts the tweet as soon as the list is up. The tweet went out once and
// the row is filed as sent.
TEST_F(DialogDuringTweetTest, ATweetAcceptedWhileTheFreeSpaceListWasOpenIsFiledAsSentOnce) {
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    WritePending("hello world\t\t2000/01/01 00:00:00\r\n");
    twitter.answerNext(fakes::TwitterFake::Answer::Held);
    bool listShown = false;
    OnceWhen(
        form.get(), [&] { return twitter.tweets().size() == 1; }, [&] { form->bSansyo1->click(); });
    OnceWhen(
        form.get(), [&] { return freeList->isVisible(); },
        [&] {
            listShown = true;
            server.release();
            QTimer::singleShot(3 * kReadTimeout, freeList.get(), [&] { freeList->reject(); });
        });

    // A tweet taken for failed is logged and its row put off: the mode would wait for it.
    OnceWhen(
        form.get(),
        [&] {
            return form->LSyoriMsgTopLeft->text() == QStringLiteral("待機中") && !AutomaticLog().isEmpty();
        },
        [&] { form->b2->click(); });

    StartRun();

    EXPECT_TRUE(listShown);
    EXPECT_FALSE(freeList->isVisible());
    EXPECT_EQ(twitter.tweets().size(), 1u);
    EXPECT_EQ(TweetFile("A.txt"), "");
    EXPECT_EQ(TweetFile("B.txt"), "hello world\t\t2000/01/01 00:00:00\r\n");
    EXPECT_TRUE(AutomaticLog().isEmpty()) << AutomaticLog().join(u'|').toStdString();
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
}

// A quit signal comes while the free-space list is open above the automatic mode's tweet. The list
// closes at once, as any box does at a quit; the tweet's answer, let go once the quit was heard, files
// the row as sent, and the program's quit follows. A list still open at the quit would hold the tweet's
// wait, and with it the program's end, until someone closed it: the test closes it after a while.
TEST_F(DialogDuringTweetTest, AQuitClosesTheListAndEndsOnceTheTweetIsAnswered) {
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    const std::string pending = "hello world\t\t2000/01/01 00:00:00\r\n";
    WritePending(pending);
    twitter.answerNext(fakes::TwitterFake::Answer::Held);
    const CountedQuit quit(*form);
    bool listOutlivedTheQuit = false;
    QTimer listCloser;
    listCloser.setSingleShot(true);
    QObject::connect(&listCloser, &QTimer::timeout, [&] {
        listOutlivedTheQuit = freeList->isVisible();
        freeList->reject();
    });
    OnceWhen(
        form.get(), [&] { return twitter.tweets().size() == 1; }, [&] { form->bSansyo1->click(); });
    OnceWhen(
        form.get(), [&] { return freeList->isVisible(); }, [] { ::kill(::getpid(), SIGTERM); });
    OnceWhen(
        form.get(), [] { return platform::QuitRequested(); },
        [&] {
            server.release();
            listCloser.start(kListHeldAfterQuit);
        });

    StartRun();

    EXPECT_FALSE(listOutlivedTheQuit);
    EXPECT_EQ(quit.quits, 1);
    EXPECT_EQ(twitter.tweets().size(), 1u);
    EXPECT_EQ(TweetFile("A.txt"), "");
    EXPECT_EQ(TweetFile("B.txt"), pending);
    EXPECT_TRUE(AutomaticLog().isEmpty()) << AutomaticLog().join(u'|').toStdString();
}

} // namespace

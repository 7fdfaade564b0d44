// A tweet whose request is on its way when "中断" or a quit comes: the server may already hold it, so
// the request is let finish and the row is filed by the answer; a quit waits a few seconds for it.
#include "tests/gui/run/run_flow_fixture.h"

#include "mainwindow/quit_request.h"
#include "platform/clock.h"
#include "platform/quit_requested.h"
#include "platform/quit_signals.h"
#include "tests/gui/counted_quit.h"
#include "tests/support/once_when.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace {

using Answer = fakes::TwitterFake::Answer;

// What reaches the run while its tweet waits for the answer.
enum class Interrupt { StopButton, QuitSignal };

// The answer the fake holds back, and whether the test lets it go once the interrupt was heard.
struct TweetInterruptCase {
    const char* name;
    Interrupt interrupt;
    Answer answer;
    bool answered;
};

void PrintTo(const TweetInterruptCase& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<TweetInterruptCase>& info) {
    return info.param.name;
}

const TweetInterruptCase kCases[] = {
    {"StopThenSent", Interrupt::StopButton, Answer::Held, true},
    {"StopThenRefused", Interrupt::StopButton, Answer::HeldServerError, true},
    {"QuitThenSent", Interrupt::QuitSignal, Answer::Held, true},
    {"QuitThenRefused", Interrupt::QuitSignal, Answer::HeldServerError, true},
    {"QuitWithoutAnswer", Interrupt::QuitSignal, Answer::Held, false},
};

// The program's quit wiring (a quit signal reaches QuitRequest), and the interrupt made once the
// tweet has reached the fake; the held answer goes once the interrupt has been heard.
class TweetInterruptFixture : public RunFlowFixture,
                              public ::testing::WithParamInterface<TweetInterruptCase> {
  protected:
    void TearDown() override {
        server.release();
        quitRequest.reset();
        platform::SetHangTimeoutForTests(0);
        RunFlowFixture::TearDown();
    }

    void ArmInterrupt() {
        const TweetInterruptCase& c = GetParam();
        twitter.answerNext(c.answer);
        // The program's quit would end every wait's event loop: it comes only once the answer has.
        quitRequest = std::make_unique<QuitRequest>(*form, [this] {
            ++quits;
            releasedAtQuit = released;
        });
        QObject::connect(&quitSignals, &platform::QuitSignals::received, quitRequest.get(),
                         &QuitRequest::Request);
        quitSignals.Listen();
        OnceWhen(
            form.get(), [this] { return twitter.tweets().size() == 1; },
            [this, c] {
                // Without an answer the quit's wait for it ends quickly; set only now, so that no
                // step before the tweet has its time-outs cut, and an answer let go never races it.
                if (!c.answered)
                    platform::SetHangTimeoutForTests(200);
                stepWhileWaiting = form->lblIng->text();
                QTest::keyClicks(form->memFree1, QStringLiteral("typed"));
                if (c.interrupt == Interrupt::StopButton)
                    QTest::mouseClick(form->b2, Qt::LeftButton);
                else
                    ::kill(::getpid(), SIGTERM);
            });
        if (!c.answered)
            return;
        OnceWhen(
            form.get(),
            [this, c] {
                return c.interrupt == Interrupt::StopButton ? form->Browser().flgStop
                                                            : platform::QuitRequested();
            },
            [this] {
                released = true;
                server.release();
            });
    }

    bool Sent() const { return GetParam().answered && GetParam().answer == Answer::Held; }

    platform::QuitSignals quitSignals;
    std::unique_ptr<QuitRequest> quitRequest;
    int quits = 0;
    bool released = false;
    bool releasedAtQuit = false;
    QString stepWhileWaiting;
};

class PlainTweetInterrupted : public TweetInterruptFixture {};

// The automatic mode's plain tweet row: sent is filed as sent once, refused is put off as a failure,
// and without an answer before the quit the row stays due as it was and the log says the tweet may
// have gone out.
TEST_P(PlainTweetInterrupted, TheRowIsFiledByTheAnswer) {
    const TweetInterruptCase& c = GetParam();
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    const std::string pending = "hello\t\t2000/01/01 00:00:00\r\n";
    WritePending(pending);
    ArmInterrupt();
    StartRun();

    EXPECT_EQ(stepWhileWaiting.toStdString(), "ツイート中");
    EXPECT_EQ(form->memFree1->toPlainText().toStdString(), "typed");
    EXPECT_EQ(messages.join(u'|').toStdString(), "自動モード中断しました");
    EXPECT_EQ(quits, c.interrupt == Interrupt::QuitSignal ? 1 : 0);
    EXPECT_EQ(releasedAtQuit, quits == 1 && c.answered);
    EXPECT_EQ(twitter.tweets().size(), 1u);
    const QString log = AutomaticLog().join(u'|');
    EXPECT_EQ(log.contains(QStringLiteral("\tツイート失敗")), c.answered && !Sent()) << log.toStdString();
    EXPECT_EQ(log.contains(QStringLiteral("\tツイート未確認")), !c.answered) << log.toStdString();
    if (Sent()) {
        EXPECT_EQ(TweetFile("A.txt"), "");
        EXPECT_EQ(TweetFile("B.txt"), pending);
    } else if (c.answered) {
        EXPECT_EQ(TweetFile("A.txt").rfind("hello\t\t", 0), 0u) << TweetFile("A.txt");
        EXPECT_NE(TweetFile("A.txt"), pending);
        EXPECT_EQ(TweetFile("B.txt"), "");
    } else {
        EXPECT_EQ(TweetFile("A.txt"), pending);
        EXPECT_EQ(TweetFile("B.txt"), "");
        EXPECT_TRUE(log.contains(QStringLiteral("送信されたかもしれません"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("hello"))) << log.toStdString();
    }
    if (c.interrupt == Interrupt::QuitSignal) {
        EXPECT_EQ(ReadAll(Etc("free1.dat")), "typed\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(RunFlowTest, PlainTweetInterrupted, ::testing::ValuesIn(kCases), CaseName);

class RunTweetInterrupted : public TweetInterruptFixture {};

// The tweet that ends a manual run: the stop or quit does not take it back, the run ends stopped and
// only a tweet that did not go out, or whose answer never came, is told.
TEST_P(RunTweetInterrupted, TheTweetIsToldByItsAnswer) {
    const TweetInterruptCase& c = GetParam();
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    Search(QStringLiteral("cat"));
    ArmInterrupt();
    StartRun();

    EXPECT_EQ(stepWhileWaiting.toStdString(), "ツイート中");
    EXPECT_EQ(blog.entries().size(), 1u);
    EXPECT_EQ(twitter.tweets().size(), 1u);
    EXPECT_EQ(quits, c.interrupt == Interrupt::QuitSignal ? 1 : 0);
    EXPECT_EQ(releasedAtQuit, quits == 1 && c.answered);
    ASSERT_EQ(messages.size(), Sent() ? 1 : 2) << messages.join(u'|').toStdString();
    if (!Sent()) {
        const char* told = c.answered ? "ツイート失敗" : "ツイート未確認";
        EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(told))) << messages[0].toStdString();
    }
    EXPECT_EQ(messages.back().toStdString(), "中断しました.");
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(form->Browser().flgStop);
}

INSTANTIATE_TEST_SUITE_P(RunFlowTest, RunTweetInterrupted, ::testing::ValuesIn(kCases), CaseName);

// A quit that comes while the warm-up before a plain tweet waits: the tweet has not gone out and is not
// started any more, so its row stays due as it was and nothing is logged of it.
class TweetWarmUpInterrupted : public RunFlowFixture {};

TEST_F(TweetWarmUpInterrupted, AQuitSendsNoTweetAndLeavesTheRowDue) {
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    const std::string pending = "hello\t\t2000/01/01 00:00:00\r\n";
    WritePending(pending);
    server.get("portal.localhost", fakes::TwitterFake::kWarmUpPath, fakes::Reply::Held());
    const CountedQuit quit(*form);
    OnceWhen(
        form.get(), [this] { return twitter.warmUps() == 1; }, [] { ::kill(::getpid(), SIGTERM); });
    OnceWhen(
        form.get(), [] { return platform::QuitRequested(); }, [this] { server.release(); });
    StartRun();

    EXPECT_EQ(quit.quits, 1);
    EXPECT_EQ(messages.join(u'|').toStdString(), "自動モード中断しました");
    EXPECT_TRUE(twitter.tweets().empty());
    EXPECT_EQ(TweetFile("A.txt"), pending);
    EXPECT_EQ(TweetFile("B.txt"), "");
    EXPECT_TRUE(AutomaticLog().isEmpty()) << AutomaticLog().join(u'|').toStdString();
}

// "中断" pressed while the warm-up before a tweet waits, so before the tweet went out: the tweet that
// ends a manual run is skipped, as it is when the stop came before it; a plain tweet row of the
// automatic mode is sent and filed as usual.
struct WarmUpStopCase {
    const char* name;
    bool automatic;
};

void PrintTo(const WarmUpStopCase& c, std::ostream* out) {
    *out << c.name;
}

class TweetWarmUpStopped : public RunFlowFixture, public ::testing::WithParamInterface<WarmUpStopCase> {};

TEST_P(TweetWarmUpStopped, OnlyAPlainTweetRowStillGoesOut) {
    const bool automatic = GetParam().automatic;
    const std::string pending = "hello\t\t2000/01/01 00:00:00\r\n";
    if (automatic) {
        StartWith({});
        AddBlog(Fc2Row());
        form->chkAuto->setChecked(true);
        WritePending(pending);
    } else {
        StartWith({{"v1", "clip", "about"}});
        AddBlog(Fc2Row());
        Search(QStringLiteral("cat"));
    }
    server.get("portal.localhost", fakes::TwitterFake::kWarmUpPath, fakes::Reply::Held());
    OnceWhen(
        form.get(), [this] { return twitter.warmUps() == 1; },
        [this] { QTest::mouseClick(form->b2, Qt::LeftButton); });
    OnceWhen(
        form.get(), [this] { return form->Browser().flgStop; }, [this] { server.release(); });
    StartRun();

    EXPECT_EQ(twitter.tweets().size(), automatic ? 1u : 0u);
    if (automatic) {
        EXPECT_EQ(TweetFile("A.txt"), "");
        EXPECT_EQ(TweetFile("B.txt"), pending);
        EXPECT_EQ(messages.join(u'|').toStdString(), "自動モード中断しました");
    } else {
        EXPECT_EQ(blog.entries().size(), 1u);
        EXPECT_EQ(messages.join(u'|').toStdString(), "中断しました.");
    }
}

INSTANTIATE_TEST_SUITE_P(RunFlowTest, TweetWarmUpStopped,
                         ::testing::Values(WarmUpStopCase{"RunTweet", false}, WarmUpStopCase{"PlainTweetRow", true}),
                         [](const ::testing::TestParamInfo<WarmUpStopCase>& info) { return info.param.name; });

} // namespace

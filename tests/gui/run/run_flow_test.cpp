/*
 * End-to-end tests of a run. Each test starts the real main window against the fakes and sets up a
 * search, a blog row, pending tweets or a failing answer. It then calls StartRun and checks the
 * tweets, the blog entries, A.txt and B.txt, the posted log, the automatic log and the state of
 * the buttons. Steps that must happen during a run are set up before StartRun with OnceWhen,
 * WhenHtmlShown or single-shot timers, because StartRun returns only when the run is over. The
 * tests cover three areas: the HTML mode, where the dialog supplies the address to tweet; the
 * automatic mode, which works through A.txt and files sent rows into B.txt; and failures of files
 * or of the Twitter fake, which the automatic mode logs instead of showing in a box.
 */
#include "tests/gui/run/run_flow_fixture.h"

#include "mainwindow/quit_request.h"
#include "platform/data_file.h"
#include "platform/quit_signals.h"
#include "schedule/schedule_files.h"
#include "schedule/schedule_time.h"
#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "snippets/snippet_list_view.h"
#include "tests/support/once_when.h"
#include "textutil/toolstd.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// Builds long titles: Repeat("あ", 95) gives 95 characters, five more than the tweet below keeps.
std::string Repeat(const std::string& chunk, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += chunk;
    return text;
}

class RunFlowTest : public RunFlowFixture {};

TEST_F(RunFlowTest, HtmlModeTweetsTheCutTitleAndTheTypedAddress) {
    // The title is long enough to be cut, and the description carries a script tag and a bare &,
    // so one run checks both the cut and the escaping.
    StartWith({{"v1", Repeat("あ", 95), "about <script>alert(1)</script> & more"}});
    Search(QStringLiteral("cat"));
    ASSERT_EQ(form->cboMv_Y->count(), 1);
    form->chkHTMLMode->setChecked(true);
    const std::string address = "http://myblog.localhost/entry/7.html";
    QString shown;
    // The dialog shows the whole title; only the tweet is cut. The address typed here is the one
    // tweeted and remembered in strLastPostURL.
    WhenHtmlShown([&] {
        shown = html->memHTML->toPlainText();
        EXPECT_EQ(html->eTitle->text(), QString::fromStdString(Repeat("あ", 95)));
        html->eURL->setText(QString::fromStdString(address));
        html->bClose->click();
    });
    StartRun();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("width=\"480\" height=\"385\""))) << shown.toStdString();
    // The description's tags are dropped, its text escaped.
    EXPECT_TRUE(shown.contains(QStringLiteral("about alert(1) &amp; more"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("<script>")));
    const auto tweets = twitter.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    EXPECT_TRUE(tweets[0].valid()) << ::testing::PrintToString(tweets[0].problems);
    // 95 characters are cut to 90, followed by a space and the typed address.
    EXPECT_EQ(tweets[0].status, Repeat("あ", 90) + " " + address);
    EXPECT_EQ(form->strLastPostURL, address);
    // The stored hit still has its size placeholder, so drawing the HTML did not overwrite it.
    EXPECT_NE(form->slMv_Y[0].find("###W###"), std::string::npos);
}

TEST_F(RunFlowTest, HtmlModeRefusesAShortAddressWithoutATweet) {
    StartWith({{"v1", "clip", "about"}});
    Search(QStringLiteral("cat"));
    form->chkHTMLMode->setChecked(true);
    form->strLastPostURL = "http://earlier.localhost/1";
    WhenHtmlShown([&] {
        // The second size button redraws the HTML with the 300 by 240 player before the address is
        // typed.
        html->rdoMvSize2->click();
        EXPECT_TRUE(html->memHTML->toPlainText().contains(QStringLiteral("width=\"300\" height=\"240\"")));
        // Nine bytes, one short of the ten IsAcceptedHtmlAddress requires.
        html->eURL->setText(QStringLiteral("http://a1"));
        html->bClose->click();
    });
    StartRun();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(twitter.tweets().empty());
    // No tweet, no box and the earlier address kept: the short address is dropped without a word.
    EXPECT_EQ(form->strLastPostURL, "http://earlier.localhost/1");
    // The size choice stays set on the dialog after it closes.
    EXPECT_TRUE(html->rdoMvSize2->isChecked());
}

TEST_F(RunFlowTest, HtmlModeTakesTheEditedTitleAndTheDrawnFreeSpace) {
    StartWith({{"v1", "clip", "about"}});
    Search(QStringLiteral("cat"));
    form->chkHTMLMode->setChecked(true);
    // The row's text marks line breaks with \n: each \n becomes a newline, while \x stays as two
    // characters, as the memFree1 check shows.
    snippets::AppendFreeSpaceRow(freeList->LvItiran, {"top", "line 1\\nline\\x 2\\n"});
    // With chkFreeRdm1 set, memFree1 is filled from the free-space list; memFree2 keeps what was
    // typed.
    form->chkFreeRdm1->setChecked(true);
    form->memFree2->setPlainText(QStringLiteral("kept"));
    QString shown;
    WhenHtmlShown([&] {
        shown = html->memHTML->toPlainText();
        html->eTitle->setText(QStringLiteral("edited"));
        html->eURL->setText(QStringLiteral("https://blog.localhost/2"));
        html->bClose->click();
    });
    StartRun();
    EXPECT_EQ(form->memFree1->toPlainText(), QStringLiteral("line 1\nline\\x 2\n"));
    // The dialog's HTML uses plain \n: the drawn text comes first, and memFree2 comes last,
    // followed by <br />.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("line 1\nline\\x 2\n\n<br />\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\nkept<br />\n"))) << shown.toStdString();
    const auto tweets = twitter.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    // The edited title is tweeted, not the hit's, and an https address is accepted.
    EXPECT_EQ(tweets[0].status, "edited https://blog.localhost/2");
}

TEST_F(RunFlowTest, AutomaticModeTweetsPostsFilesAndSkipsPostedHits) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    // A plain text row, then a [[MOVIE_Y]] row whose second field is the search keyword. Both due
    // times are long past, so both rows go out in this run.
    WritePending("hello world\t\t2000/01/01 00:00:00\r\n[[MOVIE_Y]]\tcat\t2000/01/01 00:00:01\r\n");
    StartRun();

    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    const auto tweets = twitter.tweets();
    ASSERT_EQ(tweets.size(), 2u);
    EXPECT_EQ(tweets[0].status, "hello world");
    EXPECT_EQ(tweets[1].status, "clip " + entries[0].address);
    EXPECT_TRUE(tweets[0].valid() && tweets[1].valid());
    // Both rows leave A.txt. In B.txt the video row's tag is replaced by the entry's address,
    // while the plain row stays as written.
    EXPECT_EQ(TweetFile("A.txt"), "");
    EXPECT_EQ(TweetFile("B.txt"), "hello world\t\t2000/01/01 00:00:00\r\n" + entries[0].address +
                                      "\tcat\t2000/01/01 00:00:01\r\n");
    // Field 4 of the stored hit is the key the posted log must carry.
    const std::string watch = MovieHitField(form->slMv_Y[0], 4);
    ASSERT_EQ(form->slPostedLog.size(), 1u);
    const std::string& line = form->slPostedLog[0];
    // The time column is cut off before the comparison, as it holds the clock time of the post.
    EXPECT_EQ(line.substr(0, line.rfind('\t')),
              "[[MOVIE_Y]]\talice\tFC2\t" + blog.account().loginId + "\tmyblog\t" + watch);
    EXPECT_EQ(ReadAll(Etc("posted.log")), line + "\r\n");
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(schedule->flgAutoRun);
    EXPECT_TRUE(schedule->bAdd->isEnabled());

    messages.clear();
    // The same keyword finds the same hit, which the posted log already holds for this account. So
    // there is no new entry and no tweet, yet the row still moves to B.txt as written.
    WritePending("[[MOVIE_Y]]\tcat\t2000/01/02 00:00:00\r\n");
    StartRun();
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    EXPECT_EQ(blog.entries().size(), 1u);
    EXPECT_EQ(twitter.tweets().size(), 2u);
    EXPECT_NE(TweetFile("B.txt").find("[[MOVIE_Y]]\tcat\t2000/01/02 00:00:00\r\n"), std::string::npos);
}

TEST_F(RunFlowTest, AFailedTweetEndsAManualRunWithTheFailureShownInsteadOfDone) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    Search(QStringLiteral("cat"));
    RecordStepWithMessages();
    using Answer = fakes::TwitterFake::Answer;
    // Each failure kind of the fake in turn, all handled alike: the entry is posted first, then
    // the tweet fails.
    for (const Answer answer : {Answer::Unauthorized, Answer::ServerError, Answer::Dropped}) {
        SCOPED_TRACE(static_cast<int>(answer));
        messages.clear();
        stepAtMessage.clear();
        const std::size_t entriesBefore = blog.entries().size();
        twitter.answerNext(answer);
        StartRun();
        // The entry is posted before the tweet, so every failed run still adds one entry.
        EXPECT_EQ(blog.entries().size(), entriesBefore + 1);
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ツイート失敗"))) << messages[0].toStdString();
        // lblIng showed the failure while the box was up. Afterwards it is empty and b1 is enabled
        // again, so the failure ended the run rather than leaving it hanging.
        EXPECT_EQ(stepAtMessage[0], QStringLiteral("ツイート失敗"));
        EXPECT_TRUE(form->b1->isEnabled());
        EXPECT_TRUE(form->lblIng->text().isEmpty());
    }
    messages.clear();
    StartRun();
    // With no failure queued the same setup ends with the normal done message.
    EXPECT_EQ(messages, QStringList{QStringLiteral("終了しました.")});
}

TEST_F(RunFlowTest, HtmlModeShowsAFailedTweet) {
    StartWith({{"v1", "clip", "about"}});
    Search(QStringLiteral("cat"));
    form->chkHTMLMode->setChecked(true);
    RecordStepWithMessages();
    WhenHtmlShown([&] {
        html->eURL->setText(QStringLiteral("http://myblog.localhost/entry/7.html"));
        html->bClose->click();
    });
    twitter.answerNext(fakes::TwitterFake::Answer::ServerError);
    StartRun();
    // The fake records the attempt even though it answered with an error.
    ASSERT_EQ(twitter.tweets().size(), 1u);
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ツイート失敗"))) << messages[0].toStdString();
    EXPECT_EQ(stepAtMessage[0], QStringLiteral("ツイート失敗"));
}

TEST_F(RunFlowTest, AFailedPlainTweetStaysPendingUntilTheIntervalHasPassed) {
    StartWith({});
    AddBlog(Fc2Row());
    schedule->cboInterval->setCurrentIndex(0); // 5 minutes
    form->chkAuto->setChecked(true);
    // The wall clock is frozen and advanced only by the callbacks below, so due times are exact to
    // the second.
    schedule::WallSeconds now = *schedule::ReadDueTime("2020/05/01 12:00:00");
    schedule::SetWallClockForTests([&now] { return now; });
    twitter.answerNext(fakes::TwitterFake::Answer::ServerError);
    // Due a minute before now, so the row is sent on the first pass, where the queued error makes
    // it fail.
    WritePending("first\t\t2020/05/01 11:59:00\r\n");
    std::string pendingAfterFailure;
    QString stepAfterFailure;
    std::size_t tweetsJustBeforeDue = 0;
    // Fires once the failed tweet is recorded and the mode shows that it is waiting.
    OnceWhen(
        form.get(),
        [&] {
            return twitter.tweets().size() == 1 && form->LSyoriMsgTopLeft->text() == QStringLiteral("待機中");
        },
        [&] {
            // The failure moved the row's due time to now plus the interval, 12:00:00 + 5 minutes
            // = 12:05:00, and kept it in A.txt.
            pendingAfterFailure = TweetFile("A.txt");
            stepAfterFailure = form->lblIng->text();
            // 299 seconds on is one second short of the new due time. After 50 ms the tweet count
            // is sampled, still 1, and then the last second passes, so the row is sent again.
            now += 299;
            QTimer::singleShot(50, form.get(), [&] {
                tweetsJustBeforeDue = twitter.tweets().size();
                now += 1;
            });
        });
    StartRun();
    // Restores the real clock for later tests.
    schedule::SetWallClockForTests({});

    EXPECT_EQ(pendingAfterFailure, "first\t\t2020/05/01 12:05:00\r\n");
    EXPECT_EQ(stepAfterFailure, QStringLiteral("ツイート失敗"));
    EXPECT_EQ(tweetsJustBeforeDue, 1u);
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    ASSERT_EQ(twitter.tweets().size(), 2u);
    EXPECT_EQ(twitter.tweets()[1].status, "first");
    EXPECT_EQ(TweetFile("A.txt"), "");
    EXPECT_EQ(TweetFile("B.txt"), "first\t\t2020/05/01 12:05:00\r\n");
}

TEST_F(RunFlowTest, AVideoRowWhoseEntryWentOutIsFiledWithItsAddressWhenTheTweetFails) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    RecordStepWithMessages();
    // The entry goes out first and only then is the tweet refused, so the row already has a post
    // behind it.
    twitter.answerNext(fakes::TwitterFake::Answer::Unauthorized);
    WritePending("[[MOVIE_Y]]\tcat\t2000/01/01 00:00:00\r\n");
    StartRun();
    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(twitter.tweets().size(), 1u);
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    EXPECT_EQ(stepAtMessage, QStringList{QStringLiteral("ツイート失敗")});
    ASSERT_EQ(AutomaticLog().size(), 1);
    EXPECT_TRUE(AutomaticLog()[0].contains(QStringLiteral("\tツイート失敗")))
        << AutomaticLog()[0].toStdString();
    EXPECT_EQ(TweetFile("A.txt"), "");
    // B.txt gets the entry's address in place of the tag, so the row will not make a second post.
    // The failure is in the automatic log, and lblIng still showed it when the end box came.
    EXPECT_EQ(TweetFile("B.txt"), entries[0].address + "\tcat\t2000/01/01 00:00:00\r\n");
    EXPECT_EQ(form->slPostedLog.size(), 1u);
}

TEST_F(RunFlowTest, AVideoRowWithoutKeywordIsFiledUnderItsTagNotFromEarlierHits) {
    StartWith({{"v1", "clip", "about"}});
    Search(QStringLiteral("cat"));
    ASSERT_EQ(form->slMv_Y.size(), 1u);
    // An earlier search left a hit in slMv_Y, and strLastPostURL holds an earlier address. Neither
    // may be used for a row with no keyword.
    form->strLastPostURL = "http://earlier.localhost/1";
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    // The keyword field between the tag and the due time is empty.
    WritePending("[[MOVIE_Y]]\t\t2000/01/01 00:00:00\r\n");
    messages.clear();
    StartRun();
    // The search's own message waits for no one: it is logged.
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    ASSERT_EQ(AutomaticLog().size(), 1);
    EXPECT_TRUE(AutomaticLog()[0].endsWith(kSearchKeywordMissingMessage)) << AutomaticLog()[0].toStdString();
    EXPECT_TRUE(blog.entries().empty());
    EXPECT_TRUE(twitter.tweets().empty());
    // The row is filed to B.txt unchanged, tag included, with nothing posted or tweeted.
    EXPECT_EQ(TweetFile("B.txt"), "[[MOVIE_Y]]\t\t2000/01/01 00:00:00\r\n");
}

TEST_F(RunFlowTest, AVideoRowWithoutHitsIsFiledUnderItsTag) {
    StartWith({});
    // With no videos the keyword finds nothing, and this earlier address must not be filed in
    // place of the tag.
    form->strLastPostURL = "http://earlier.localhost/1";
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    WritePending("[[MOVIE_Y]]\tnothing\t2000/01/01 00:00:00\r\n");
    StartRun();
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    EXPECT_EQ(TweetFile("B.txt"), "[[MOVIE_Y]]\tnothing\t2000/01/01 00:00:00\r\n");
}

TEST_F(RunFlowTest, StopWhileTheModeWaitsEndsWithTheStopMessage) {
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    // Due far in the future, so the mode waits instead of sending.
    WritePending("later\t\t2099/01/01 00:00:00\r\n");
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Stops once the mode waits, or after half a minute so that a mode that never waits fails here.
    OnceWhen(
        form.get(),
        [&] {
            return form->LSyoriMsgTopLeft->text() == QStringLiteral("待機中") || sinceStart.hasExpired(30000);
        },
        [this] {
            EXPECT_EQ(form->LSyoriMsgTopLeft->text(), QStringLiteral("待機中"));
            EXPECT_TRUE(schedule->flgAutoRun);
            EXPECT_FALSE(schedule->bAdd->isEnabled());
            QTest::mouseClick(form->b2, Qt::LeftButton);
        });
    StartRun();
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード中断しました")});
    // The stop leaves the row pending and clears both the stop flag and the auto-run flag, so the
    // next run starts clean.
    EXPECT_EQ(TweetFile("A.txt"), "later\t\t2099/01/01 00:00:00\r\n");
    EXPECT_FALSE(form->Browser().flgStop);
    EXPECT_FALSE(schedule->flgAutoRun);
    EXPECT_TRUE(form->LSyoriMsgTopLeft->text().isEmpty());
}

TEST_F(RunFlowTest, ADueNewsRowStaysPendingAndHoldsBackLaterRows) {
    StartWith({});
    AddBlog(Fc2Row());
    // Gives the news row an existing group to name.
    form->cboNewsG->addItem(QStringLiteral("sports"));
    form->chkAuto->setChecked(true);
    // The news row is due first and holds back the text row after it, although that row is due
    // too.
    const std::string pending = "[[NEWS]]\tsports\t2000/01/01 00:00:00\r\nlater\t\t2000/01/01 00:00:01\r\n";
    WritePending(pending);
    // The news row never lets the mode finish on its own, so the stop button is clicked after 200
    // ms.
    QTimer::singleShot(200, [this] { QTest::mouseClick(form->b2, Qt::LeftButton); });
    StartRun();
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード中断しました")});
    EXPECT_TRUE(twitter.tweets().empty());
    EXPECT_EQ(TweetFile("A.txt"), pending);
    // The page control ends on its first tab.
    EXPECT_EQ(form->PageControl2->currentIndex(), 0);
}

// No box waits for a person while the mode runs: a posted log that cannot be written is told in the
// status line and in the automatic mode's log, with the time, and the post is still tweeted and filed.
TEST_F(RunFlowTest, AnUnwritablePostedLogIsLoggedWithoutABoxAndThePostStillTweetedAndFiled) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    // A folder in the file's place: not writable even for root.
    std::filesystem::create_directories(Etc("posted.log"));
    WritePending("[[MOVIE_Y]]\tcat\t2000/01/01 00:00:00\r\n");
    // A frozen clock makes the time at the start of the log line known exactly.
    schedule::SetWallClockForTests([] { return *schedule::ReadDueTime("2021/03/04 05:06:07"); });
    StartRun();
    schedule::SetWallClockForTests({});
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    const QStringList log = AutomaticLog();
    ASSERT_EQ(log.size(), 1) << log.join(u'|').toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("2021/03/04 05:06:07\tファイルを保存できませんでした")))
        << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("posted.log"))) << log[0].toStdString();
    // The automatic log is readable and writable by its owner only.
    EXPECT_EQ(std::filesystem::status(Etc("automatic.log")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The status label shows the same line, with a space where the file has a tab.
    EXPECT_TRUE(form->lblAutoLog->text().startsWith(
        QStringLiteral("2021/03/04 05:06:07 ファイルを保存できませんでした")))
        << form->lblAutoLog->text().toStdString();
    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    const auto tweets = twitter.tweets();
    ASSERT_EQ(tweets.size(), 1u);
    EXPECT_EQ(tweets[0].status, "clip " + entries[0].address);
    EXPECT_EQ(TweetFile("B.txt"), entries[0].address + "\tcat\t2000/01/01 00:00:00\r\n");
    // Kept in memory, so this session does not post the hit again.
    EXPECT_EQ(form->slPostedLog.size(), 1u);
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(form->b2->isEnabled());
    EXPECT_TRUE(form->bEnd->isEnabled());
    EXPECT_TRUE(form->chkAuto->isEnabled());
    EXPECT_FALSE(schedule->flgAutoRun);
    EXPECT_TRUE(schedule->bAdd->isEnabled());
    EXPECT_TRUE(form->LSyoriMsgTopLeft->text().isEmpty());
}

// A row moved from A.txt to B.txt is never dropped: when B.txt cannot be written (found unreadable at
// the start, a folder in its place, or a link into a folder that is gone), A.txt keeps the row, and the
// failure is logged without a box. A B.txt found unreadable when the lists are read is known before
// anything is sent: the row is then not sent at all; one that only fails at the save is sent once.
enum class SentFault { UnreadableAtStart, FolderInItsPlace, LinkIntoAMissingFolder };

class SentFileFailure : public RunFlowFixture, public ::testing::WithParamInterface<SentFault> {};

TEST_P(SentFileFailure, TheRowStaysInThePendingFile) {
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    const std::string pending = "hello\t\t2000/01/01 00:00:00\r\n";
    const std::string earlier = "earlier\t\t1999/01/01 00:00:00\r\n";
    WritePending(pending);
    const std::filesystem::path sent = program.path() / "tweet" / "alice" / "B.txt";
    // Holds the read fault only for the run; it is reset right after StartRun.
    std::unique_ptr<platform::ScopedReadFault> fault;
    switch (GetParam()) {
    case SentFault::UnreadableAtStart:
        // Earlier content that must survive the run byte for byte.
        WriteAll(sent, earlier);
        fault = std::make_unique<platform::ScopedReadFault>(sent, EIO);
        break;
    case SentFault::FolderInItsPlace:
        std::filesystem::create_directories(sent);
        break;
    case SentFault::LinkIntoAMissingFolder:
        // A dangling link: B.txt looks absent when the lists are read, so the row is sent and only
        // the save fails.
        std::filesystem::create_symlink("gone/B.txt", sent);
        break;
    }
    StartRun();
    fault.reset();

    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    // Only the dangling link lets a tweet out. The other two faults are found when the lists are
    // read, before anything is sent.
    EXPECT_EQ(twitter.tweets().size(), GetParam() == SentFault::LinkIntoAMissingFolder ? 1u : 0u);
    EXPECT_EQ(TweetFile("A.txt"), pending);
    if (GetParam() == SentFault::UnreadableAtStart) {
        EXPECT_EQ(TweetFile("B.txt"), earlier);
    }
    const QString log = AutomaticLog().join(u'|');
    // The log names the file that failed.
    EXPECT_TRUE(log.contains(QStringLiteral("B.txt"))) << log.toStdString();
}

// Gives each instance a readable name in test output; the last return covers a value outside the
// enum.
std::string SentFaultName(const ::testing::TestParamInfo<SentFault>& info) {
    switch (info.param) {
    case SentFault::UnreadableAtStart:
        return "UnreadableAtStart";
    case SentFault::FolderInItsPlace:
        return "FolderInItsPlace";
    case SentFault::LinkIntoAMissingFolder:
        return "LinkIntoAMissingFolder";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P(RunFlowTest, SentFileFailure,
                         ::testing::Values(SentFault::UnreadableAtStart, SentFault::FolderInItsPlace,
                                           SentFault::LinkIntoAMissingFolder),
                         SentFaultName);

// A sent list kept unwritten (B.txt could not be read) cannot take the rows the automatic mode sends: the
// mode sends nothing for the account and says why in its log, so that a row it could not file as sent
// is never sent again by the next run; both files keep their bytes.
TEST_F(RunFlowTest, AKeptSentFileEndsTheAutomaticModeBeforeItSends) {
    StartWith({});
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    const std::string pending = "hello\t\t2000/01/01 00:00:00\r\n";
    // Content B.txt cannot be read as a sent list, so the sent list is kept unwritten.
    const std::string utf8 = "\xE6\x97\xA5\t\t1999/01/01 00:00:00\r\n";
    WritePending(pending);
    WriteAll(program.path() / "tweet" / "alice" / "B.txt", utf8);
    StartRun();
    // A second run must refuse in the same way, so nothing leaves A.txt while B.txt cannot take
    // it.
    StartRun();

    EXPECT_EQ(messages, QStringList(2, QStringLiteral("自動モード終了しました")));
    EXPECT_EQ(twitter.tweets().size(), 0u);
    EXPECT_EQ(TweetFile("A.txt"), pending);
    EXPECT_EQ(TweetFile("B.txt"), utf8);
    const QString log = AutomaticLog().join(u'|');
    EXPECT_TRUE(log.contains(QStringLiteral("自動モードはこのアカウントの予約を実行しません")))
        << log.toStdString();
}

// A posted log that could not be read at start keeps its lines: the run posts and records in memory,
// and no save error stops it.
TEST_F(RunFlowTest, UnreadablePostedLogIsKeptWhileTheRunPosts) {
    const std::string earlier = "[[MOVIE_Y]]\tbob\tFC2\tother\tb2\told\t2020/01/01 00:00:00\r\n";
    WriteEtc("posted.log", earlier);
    // The fault is in place before the window starts, so the posted log fails to read at start.
    platform::ScopedReadFault fault(Etc("posted.log"), EIO);
    StartWith({{"v1", "clip", "about"}});
    // The read failure is the only box shown at start.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ファイルを読み込めませんでした:")))
        << messages[0].toStdString();
    messages.clear();
    AddBlog(Fc2Row());
    form->chkAuto->setChecked(true);
    WritePending("[[MOVIE_Y]]\tcat\t2000/01/01 00:00:01\r\n");
    StartRun();

    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    EXPECT_EQ(blog.entries().size(), 1u);
    EXPECT_EQ(form->slPostedLog.size(), 1u);
    // The file keeps its earlier bytes: the new line lives only in memory.
    EXPECT_EQ(ReadAll(Etc("posted.log")), earlier);
}

// A quit signal while the automatic mode waits: the run stops, the saves of a normal close are made
// with what the user typed, and the program is told to quit once.
TEST_F(RunFlowTest, QuitSignalDuringARunSavesAsACloseAndQuits) {
    StartWith({});
    AddBlog(Fc2Row());
    form->cboNewsG->addItem(QStringLiteral("sports"));
    form->chkAuto->setChecked(true);
    // Text typed this session that only the saves of a close would write.
    form->memFree1->setPlainText(QStringLiteral("typed in this session"));
    form->eCateWord->setEditText(QStringLiteral("news"));
    const std::string pending = "[[NEWS]]\tsports\t2000/01/01 00:00:00\r\n";
    WritePending(pending);
    platform::QuitSignals quitSignals;
    int quits = 0;
    // The quit callback counts calls instead of ending the program.
    QuitRequest request(*form, [&quits] { ++quits; });
    QObject::connect(&quitSignals, &platform::QuitSignals::received, &request, &QuitRequest::Request);
    quitSignals.Listen();
    // SIGTERM goes to this process after 200 ms, while the news row keeps the mode waiting.
    QTimer::singleShot(200, [] { ::kill(::getpid(), SIGTERM); });
    StartRun();

    EXPECT_EQ(quits, 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード中断しました")});
    EXPECT_EQ(ReadAll(Etc("free1.dat")), "typed in this session\r\n");
    EXPECT_EQ(ReadAll(Etc("category.lst")), "news\r\n");
    EXPECT_NE(ReadAll(Etc("config.ini")).find("AUTO=1\r\n"), std::string::npos);
    EXPECT_NE(ReadAll(Etc("bloglist.dat")).find("\"FC2\""), std::string::npos);
    EXPECT_NE(ReadAll(Etc("taccounts.dat")).find("\"alice\""), std::string::npos);
    EXPECT_EQ(TweetFile("A.txt"), pending);

    // The end of the program saves nothing twice and reports nothing.
    std::filesystem::remove(Etc("free1.dat"));
    form.reset();
    // Cleared right after the form it pointed to is destroyed.
    frmMain = nullptr;
    EXPECT_FALSE(std::filesystem::exists(Etc("free1.dat")));
    EXPECT_EQ(messages.size(), 1);
}

// Pressed while the engine's blog-address check waits, the stop button gives it up: the run ends
// stopped, with the failed post told. (A tweet on its way is let finish: run_tweet_interrupt_test.)
TEST_F(RunFlowTest, TheStopButtonGivesUpTheBlogAddressCheck) {
    StartWith({{"v1", "clip", "about"}});
    AddBlog(Fc2Row());
    Search(QStringLiteral("cat"));
    // The blog's front page is held unanswered, so the engine waits on its address check.
    blog.server().get(fakes::Fc2BlogFake::kBlogHost, "/", fakes::Reply::Held());
    QString stepWhileWaiting;
    OnceWhen(
        form.get(), [&] { return BlogReached(fakes::Fc2BlogFake::kBlogHost); },
        [&] {
            stepWhileWaiting = form->lblIng->text();
            QTest::mouseClick(form->b2, Qt::LeftButton);
        });
    StartRun();
    // Releases the held reply after the run, so it does not outlive the test.
    blog.server().release();

    EXPECT_EQ(stepWhileWaiting.toStdString(), "ブログ投稿中");
    EXPECT_EQ(blog.entries().size(), 0u);
    EXPECT_TRUE(twitter.tweets().empty());
    // Two boxes: the failed post, then the manual stop message.
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("記事投稿失敗"))) << messages[0].toStdString();
    EXPECT_EQ(messages[1].toStdString(), "中断しました.");
    EXPECT_TRUE(form->b1->isEnabled());
    // The stop flag is cleared again once the run has ended.
    EXPECT_FALSE(form->Browser().flgStop);
}

} // namespace

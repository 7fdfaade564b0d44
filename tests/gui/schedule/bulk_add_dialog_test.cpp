/*
 * Tests the bulk-add dialog as it is opened from the schedule window. The fixture creates the
 * forms, adds one account named user and loads its lists into the schedule window, so each test
 * starts with that account's empty lists. The tests check what resetting the dialog restores and
 * the choices it copies from the schedule window. They also cover how OK spreads tweet and keyword
 * lines over time slots in the pending file, and the refusal when no site is ticked. Two more
 * cover the message for characters Shift-JIS cannot hold, and how dropped text files add lines and
 * change the line counts.
 */
#include "tests/gui/schedule/schedule_fixture.h"

#include "schedule/schedule_main_glue.h"
#include "schedule/schedule_widgets.h"
#include "textutil/controls/kdrop.h"
#include "textutil/controls/richediturl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

class BulkAdd : public ScheduleWindowFixture {
  protected:
    void SetUp() override {
        ScheduleWindowFixture::SetUp();
        StartForms();
        AddAccounts({QStringLiteral("user")}, 0);
        // Loads the account's lists into the schedule window; the dialog's OK writes through that
        // window.
        ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    }
    // A.txt of the account is the file the new rows end up in here.
    std::string PendingFile() const { return ReadAll(TweetFile("user", "A.txt")); }
};

TEST_F(BulkAdd, ControlsAndReset) {
    EXPECT_EQ(bulk->windowTitle(), QStringLiteral("お任せ追加"));
    EXPECT_EQ(bulk->KAddDrop1->control(), bulk->reTweet);
    EXPECT_EQ(bulk->KAddDrop2->control(), bulk->reMovKwd);
    EXPECT_TRUE(bulk->cboNewsCnt->isHidden());
    EXPECT_TRUE(bulk->reRepootKwd->isHidden());
    bulk->reTweet->setPlainText(QStringLiteral("x"));
    bulk->chkSkipNight->setChecked(false);
    // Dsp_Form puts back the defaults: the boxes are emptied, night skipping is on, site Y is
    // ticked, the interval is index 2, and the start time is the fixture's fixed clock.
    bulk->Dsp_Form();
    EXPECT_TRUE(bulk->reTweet->toPlainText().isEmpty());
    EXPECT_EQ(bulk->lblreTweetCnt->text(), QStringLiteral("0"));
    EXPECT_TRUE(bulk->chkSkipNight->isChecked());
    EXPECT_TRUE(bulk->chk_Sel_Y->isChecked());
    EXPECT_EQ(bulk->cboInterval->currentIndex(), 2);
    EXPECT_EQ(bulk->StartTweetDtTmGet(), Noon());
}

TEST_F(BulkAdd, OpenedFromTheScheduleWindowWithItsChoices) {
    schedule->AppendPendingRow({"old", "", "2030/01/10 23:30:00"});
    schedule->AppendPendingRow({"older", "", "2030/01/10 13:00:00"});
    schedule->cboInterval->setCurrentIndex(3);
    schedule->chkSkipNight->setChecked(false);
    schedule->chk_Sel_Y->setChecked(false);
    schedule->chk_Sel_F->setChecked(true);
    // bAddAuto opens the dialog modally, so the checks and the OK click are queued to run inside
    // its event loop.
    WhenModal([this] {
        EXPECT_FALSE(bulk->chk_Sel_Y->isChecked());
        EXPECT_TRUE(bulk->chk_Sel_F->isChecked());
        EXPECT_EQ(bulk->cboInterval->currentIndex(), 3);
        // Night skipping is on even though the schedule window had it off.
        EXPECT_TRUE(bulk->chkSkipNight->isChecked());
        // The start date and time come from the latest pending row (23:30), not the earlier 13:00
        // one.
        EXPECT_EQ(bulk->DateTimePicker1->date(), QDate(2030, 1, 10));
        EXPECT_EQ(bulk->DateTimePicker2->time(), QTime(23, 30, 0));
        // The full-width spaces around the tweet are trimmed before it is saved.
        bulk->reTweet->setPlainText(QStringLiteral("\u3000tweet\u3000"));
        bulk->reMovKwd->setPlainText(QStringLiteral("kw"));
        random = ScheduleScriptedRandom({0, 1, 0, 0});
        bulk->bOK->click();
    });
    schedule->bAddAuto->click();
    EXPECT_FALSE(bulk->isVisible());
    // 23:30 + 1 h steps: the night is skipped with fresh steps, then one more hour.
    EXPECT_EQ(PendingFile(), "older\t\t2030/01/10 13:00:00\r\n"
                             "old\t\t2030/01/10 23:30:00\r\n"
                             "[[MOVIE_F]]\tkw\t2030/01/11 08:30:00\r\n"
                             "tweet\t\t2030/01/11 09:30:00\r\n");
    EXPECT_EQ(random.reseeds, 1);
}

TEST_F(BulkAdd, KeywordLinesWithoutASiteShowTheMessageAndAddNothing) {
    bulk->SetScheduleWindow(schedule.get());
    // No site is ticked, so the keyword box reaches the site check.
    schedule::SetTickedSites({false, false, false, false}, bulk->chk_Sel_Y, bulk->chk_Sel_D, bulk->chk_Sel_F,
                             bulk->chk_Sel_N);
    bulk->reTweet->setPlainText(QStringLiteral("tweet"));
    // Text of only a line break still leads to the no-site message.
    bulk->reMovKwd->setPlainText(QStringLiteral("\n"));
    bulk->show();
    bulk->bOKClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("動画サイトが選択されていません.")});
    // The refused OK keeps the dialog open, adds no row and writes no file.
    EXPECT_TRUE(bulk->isVisible());
    EXPECT_EQ(schedule->LvBefore->topLevelItemCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(TweetFile("user", "A.txt")));
    bulk->bCancel->click();
    EXPECT_FALSE(bulk->isVisible());
}

// The schedule files are Shift-JIS: what they cannot hold becomes "?", and the OK says in which fields.
TEST_F(BulkAdd, CharactersTheFilesCannotHoldAreToldByField) {
    bulk->Dsp_Form();
    bulk->SetScheduleWindow(schedule.get());
    bulk->reTweet->setPlainText(QStringLiteral("tweet €"));
    bulk->reMovKwd->setPlainText(QStringLiteral("kw ✓\nkw 😀"));
    // Both keywords draw the one site; then the tweet, then the two keywords.
    random = ScheduleScriptedRandom({0, 0, 0, 1, 1});
    bulk->bOKClick();
    // Each field that lost characters is listed with exactly the characters that became "?".
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Shift-JIS で表せない文字を「?」に置き換えて保存しました:\n通常ツイート "
                            "(€)\n動画検索キーワード (✓😀)")});
    EXPECT_NE(PendingFile().find("tweet ?\t"), std::string::npos);
    EXPECT_NE(PendingFile().find("\tkw ?\t"), std::string::npos);
}

TEST_F(BulkAdd, EmptyBoxesOnlySortAndSave) {
    bulk->SetScheduleWindow(schedule.get());
    schedule->AppendPendingRow({"b", "", "2030/01/12 00:00:00"});
    schedule->AppendPendingRow({"a", "", "2030/01/11 00:00:00"});
    // With both boxes empty, OK only sorts the pending rows by time and writes them back, and
    // shows no message.
    bulk->bOKClick();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(PendingFile(), "a\t\t2030/01/11 00:00:00\r\nb\t\t2030/01/12 00:00:00\r\n");
}

TEST_F(BulkAdd, DroppedTextFileAppendsItsLinesAndCountsAllLines) {
    // Besides two words, the file has an empty line and a line holding only a Shift-JIS full-width
    // space; neither of these is appended.
    WriteAll(program / "words.txt", "one\r\n\r\n\x81\x40\r\ntwo\r\n");
    WriteAll(program / "words.csv", "ignored\r\n");
    bulk->reMovKwd->setPlainText(QStringLiteral("\n\nkept"));
    // Set text counts only its non-empty lines, so this count is 1.
    EXPECT_EQ(bulk->lblreMovKwdCnt->text(), QStringLiteral("1"));
    const QString txt = QString::fromStdString((program / "words.txt").string());
    const QString csv = QString::fromStdString((program / "words.csv").string());
    emit bulk->KAddDrop2->OnDropFiles(bulk->reMovKwd, {txt, csv});
    EXPECT_EQ(bulk->reMovKwd->toPlainText(), QStringLiteral("\n\nkept\none\ntwo"));
    // After a drop, every line is counted, the two leading empty ones included.
    EXPECT_EQ(bulk->lblreMovKwdCnt->text(), QStringLiteral("5"));
    emit bulk->KAddDrop2->OnDropFiles(bulk->reMovKwd, {csv, txt});
    // The .csv is skipped even when it comes first, and the count stays at 5.
    EXPECT_EQ(bulk->lblreMovKwdCnt->text(), QStringLiteral("5"));
    bulk->reMovKwd->append(QStringLiteral("three"));
    // A change to the text recounts only non-empty lines: kept, one, two and three make 4.
    EXPECT_EQ(bulk->lblreMovKwdCnt->text(), QStringLiteral("4"));

    emit bulk->KAddDrop1->OnDropFiles(bulk->reTweet, {txt});
    // Dropped into an empty box, the lines are added with no leading blank line.
    EXPECT_EQ(bulk->reTweet->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(bulk->lblreTweetCnt->text(), QStringLiteral("2"));
}

} // namespace

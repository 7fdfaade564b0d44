/*
 * Drives the schedule window through its fixture: each test starts the forms, registers accounts,
 * prepares the window for the chosen account, then clicks its controls and checks the two lists,
 * the account's A.txt and B.txt files, config.ini, posted.log and the messages shown. Rows are
 * stored tab-separated as caption, keyword and due time with CRLF endings. The current time in
 * these tests is 2030/01/10 12:00:00, as the rows added "at now" show. PreparedWindow adds a
 * shared setup of one selected, prepared account, so its tests start from an empty, editable
 * window. Random draws go through a scripted fake whose requested ranges and reseeds the tests
 * read back.
 */
#include "tests/gui/schedule/schedule_fixture.h"

#include "appdata/program_files.h"
#include "platform/data_file.h"
#include "platform/process_start.h"
#include "schedule/schedule_main_glue.h"
#include "schedule/schedule_widgets.h"
#include "textutil/controls/richediturl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <cerrno>

namespace {

using ScheduleWindow = ScheduleWindowFixture;
using schedule::ScheduleRow;

// Flattens a list widget into its row captions in display order, so a whole list can be compared
// as one vector.
std::vector<std::string> Captions(const QTreeWidget* list) {
    std::vector<std::string> captions;
    for (const ScheduleRow& row : schedule::ScheduleRowsOf(list))
        captions.push_back(row.Caption);
    return captions;
}

// With no stored settings, the seven-entry interval combo starts at index 2 and only the first
// site box is ticked. The first radio mode shows the tweet text box and hides the keyword and
// group inputs.
TEST_F(ScheduleWindow, ControlsAndDefaultsWithoutSettings) {
    StartForms();
    TfrmSub5& w = *schedule;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("タイムスケジューラ"));
    EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("未発言ツイート"));
    EXPECT_EQ(w.PageControl1->tabText(1), QStringLiteral("発言済ツイート"));
    EXPECT_EQ(w.cboInterval->count(), 7);
    EXPECT_EQ(w.cboInterval->itemText(3), QStringLiteral("1時間"));
    EXPECT_EQ(w.cboInterval->currentIndex(), 2);
    EXPECT_FALSE(w.chkSkipNight->isChecked());
    EXPECT_TRUE(w.chk_Sel_Y->isChecked());
    EXPECT_FALSE(w.chk_Sel_N->isChecked());
    EXPECT_TRUE(w.rdo1->isChecked());
    EXPECT_TRUE(w.rdo2->isHidden());
    EXPECT_TRUE(w.rdo4->isHidden());
    EXPECT_FALSE(w.reAdd->isHidden());
    EXPECT_TRUE(w.eKwd->isHidden());
    EXPECT_TRUE(w.cboNewsG->isHidden());
    EXPECT_EQ(w.LvBefore->headerItem()->text(2), QStringLiteral("指定発言日時"));
    EXPECT_EQ(w.bAddAuto->text(), QStringLiteral("▼お任せ追加"));
    // Thirteen controls form the group that the automatic mode locks; see the automatic-mode test
    // below.
    EXPECT_EQ(w.EditingControls().size(), 13u);
}

TEST_F(ScheduleWindow, StoredSettingsAndABadIntervalAreRead) {
    // INTERVAL=12 lies outside the seven entries (indices 0 to 6), so the combo keeps its default
    // index 2, while the other keys are taken as written.
    WriteEtc("config.ini", "[CONFIG]\r\nINTERVAL=12\r\nSKIPNIGHT=1\r\nCHKSEL_Y=0\r\nCHKSEL_F=1\r\n");
    StartForms();
    EXPECT_EQ(schedule->cboInterval->currentIndex(), 2);
    EXPECT_TRUE(schedule->chkSkipNight->isChecked());
    EXPECT_FALSE(schedule->chk_Sel_Y->isChecked());
    EXPECT_TRUE(schedule->chk_Sel_F->isChecked());
}

TEST_F(ScheduleWindow, WithoutAnAccountRowsCannotBeAddedOrDeleted) {
    StartForms();
    // Every button that changes the lists or the times stays disabled until an account is
    // prepared.
    for (QWidget* control :
         {static_cast<QWidget*>(schedule->bAdd), static_cast<QWidget*>(schedule->bAddAuto),
          static_cast<QWidget*>(schedule->bDel), static_cast<QWidget*>(schedule->bCLS),
          static_cast<QWidget*>(schedule->bDatetime), static_cast<QWidget*>(schedule->bCLS2)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    schedule->reAdd->setPlainText(QStringLiteral("tweet"));
    // Calling the handler directly, bypassing the disabled button, still adds nothing because no
    // account is set.
    schedule->bAddClick();
    EXPECT_EQ(schedule->LvBefore->topLevelItemCount(), 0);
}

TEST_F(ScheduleWindow, NoAccountRegisteredOrSelected) {
    StartForms();
    // With no account, preparing fails. Once one exists but none is selected (index -1), the
    // button handler reports that second case. The two messages come in this order, the window is
    // still shown, and no account id is set.
    EXPECT_FALSE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    AddAccounts({QStringLiteral("user")}, -1);
    bCcheduleClick(ScheduleViewOf(*form), *schedule);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("ツイッターアカウントが登録されていません."),
                                     QStringLiteral("ツイッターアカウントが選択されていません.")}));
    EXPECT_TRUE(schedule->isVisible());
    EXPECT_TRUE(schedule->strTID.empty());
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

TEST_F(ScheduleWindow, PreparingLoadsTheAccountsRowsSorted) {
    // A.txt must come out ordered by due time, earliest first, while B.txt keeps its file order: z
    // before a despite z's later date.
    WriteTweetFile("user", "A.txt", "late\t\t2030/01/11 00:00:00\r\nearly\t\t2030/01/09 00:00:00\r\n");
    WriteTweetFile("user", "B.txt", "z\t\t2030/01/03 00:00:00\r\na\t\t2030/01/01 00:00:00\r\n");
    StartForms();
    // The name with blanks around it is kept as given, both as the id and in the title, which is
    // the window name, a space, then the stored name.
    AddAccounts({QStringLiteral("other"), QStringLiteral(" user ")}, 1);
    // rdo3 is picked before preparing, which shows that preparing sets the mode back to rdo1.
    schedule->rdo3->setChecked(true);
    bCcheduleClick(ScheduleViewOf(*form), *schedule);
    EXPECT_EQ(schedule->strTID, " user ");
    EXPECT_EQ(schedule->windowTitle(), QStringLiteral("タイムスケジューラ  user "));
    EXPECT_TRUE(schedule->rdo1->isChecked());
    EXPECT_FALSE(schedule->reAdd->isHidden());
    EXPECT_EQ(Captions(schedule->LvBefore), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(Captions(schedule->LvAfter), (std::vector<std::string>{"z", "a"}));
    EXPECT_TRUE(schedule->bAdd->isEnabled());

    // Changing the account while the window is shown reloads it for that account, which has no
    // files and therefore empty lists.
    form->cboSelectTID->setCurrentIndex(0);
    cboSelectTIDChange(ScheduleViewOf(*form), *schedule);
    EXPECT_EQ(schedule->strTID, "other");
    EXPECT_EQ(schedule->LvBefore->topLevelItemCount(), 0);
    // Once the window is hidden, a change of account no longer reaches it, and the id stays
    // "other".
    schedule->hide();
    form->cboSelectTID->setCurrentIndex(1);
    cboSelectTIDChange(ScheduleViewOf(*form), *schedule);
    EXPECT_EQ(schedule->strTID, "other");
}

TEST_F(ScheduleWindow, DuringTheAutomaticModeEditingIsLockedAndListsAreNotReloaded) {
    WriteTweetFile("user", "A.txt", "file row\t\t2030/01/11 00:00:00\r\n");
    StartForms();
    AddAccounts({QStringLiteral("user")}, 0);
    // With the automatic mode flagged, preparing does not reload from A.txt, so the list keeps
    // only the row the mode put in. Every editing control is disabled, while the close button
    // stays usable.
    schedule->flgAutoRun = true;
    schedule->AppendPendingRow({"loaded by the mode", "", "2030/01/10 12:00:00"});
    Cchedule_Set(ScheduleViewOf(*form), *schedule);
    for (QWidget* control : schedule->EditingControls())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(Captions(schedule->LvBefore), (std::vector<std::string>{"loaded by the mode"}));
    EXPECT_TRUE(schedule->bCancel->isEnabled());
}

class PreparedWindow : public ScheduleWindowFixture {
  protected:
    // Each test starts with one account selected and the window prepared; the assertion stops the
    // test if preparing fails.
    void SetUp() override {
        ScheduleWindowFixture::SetUp();
        StartForms();
        AddAccounts({QStringLiteral("user")}, 0);
        ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    }
    // Reads the pending file of the one account as raw bytes.
    std::string PendingFile() const { return ReadAll(TweetFile("user", "A.txt")); }
};

TEST_F(PreparedWindow, NormalAddGivesSuccessiveTimesAndKeepsLeadingBlanks) {
    schedule->cboInterval->setCurrentIndex(0);
    // The blank middle line is dropped, the leading blanks of "  first" stay, and the tab in the
    // second line becomes a space because tabs separate the fields.
    schedule->reAdd->setPlainText(QStringLiteral("  first\n \nsecond\twith tab"));
    // The first row is due now and the second 5 minutes 29 seconds later, after the scripted draws
    // answered bounds 2 and 30 with 1 and 29. The text box is emptied after the add.
    random = ScheduleScriptedRandom({1, 29});
    schedule->bAdd->click();
    EXPECT_EQ(PendingFile(), "  first\t\t2030/01/10 12:00:00\r\nsecond with tab\t\t2030/01/10 12:05:29\r\n");
    EXPECT_TRUE(schedule->reAdd->toPlainText().isEmpty());
    EXPECT_EQ(random.ranges, (std::vector<int>{2, 30}));
}

TEST_F(PreparedWindow, NightSkipWithTheSameStep) {
    // Night skipping is on, and the last row sits at 23:50, so the new row is expected at 09:50
    // the next morning.
    schedule->AppendPendingRow({"last", "", "2030/01/10 23:50:00"});
    schedule->cboInterval->setCurrentIndex(4);
    schedule->chkSkipNight->setChecked(true);
    schedule->reAdd->setPlainText(QStringLiteral("next"));
    schedule->bAddClick();
    EXPECT_EQ(schedule::ScheduleRowsOf(schedule->LvBefore).back().DueTime, "2030/01/11 09:50:00");
}

TEST_F(PreparedWindow, InvalidLatestTimeAddsAtNowWithoutAMessage) {
    // Month 13 does not parse, so the latest time is ignored and the new row is due now, with no
    // message.
    schedule->AppendPendingRow({"broken", "", "2030/13/10 23:50:00"});
    schedule->reAdd->setPlainText(QStringLiteral("next"));
    schedule->bAddClick();
    EXPECT_EQ(schedule::ScheduleRowsOf(schedule->LvBefore).back().DueTime, "2030/01/10 12:00:00");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PreparedWindow, VideoAddChecksItsInputsThenDrawsASite) {
    schedule->rdo3->setChecked(true);
    EXPECT_TRUE(schedule->reAdd->isHidden());
    EXPECT_FALSE(schedule->eKwd->isHidden());
    // A keyword of blanks is refused first. A real keyword with no site ticked is refused next.
    // Neither attempt writes A.txt.
    schedule->eKwd->setText(QStringLiteral("  "));
    schedule->bAddClick();
    schedule->eKwd->setText(QStringLiteral(" 猫 "));
    schedule::SetTickedSites({false, false, false, false}, schedule->chk_Sel_Y, schedule->chk_Sel_D,
                             schedule->chk_Sel_F, schedule->chk_Sel_N);
    schedule->bAddClick();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("動画検索キーワードを入力して下さい."),
                                     QStringLiteral("動画サイトが選択されていません.")}));
    EXPECT_FALSE(std::filesystem::exists(TweetFile("user", "A.txt")));

    // With two sites ticked, the draw is over 2 choices, and answer 1 takes the second ticked box,
    // giving a [[MOVIE_N]] row. The generator is reseeded once, the keyword keeps its surrounding
    // blanks in the keyword field, and the keyword box is not cleared.
    schedule->chk_Sel_Y->setChecked(true);
    schedule->chk_Sel_N->setChecked(true);
    random = ScheduleScriptedRandom({1});
    schedule->bAddClick();
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(random.ranges, (std::vector<int>{2}));
    EXPECT_EQ(PendingFile(), "[[MOVIE_N]]\t \x94\x4C \t2030/01/10 12:00:00\r\n");
    EXPECT_EQ(schedule->eKwd->text(), QStringLiteral(" 猫 "));
}

// The schedule files are Shift-JIS: what they cannot hold becomes "?", and each add says in which field.
TEST_F(PreparedWindow, CharactersTheFilesCannotHoldAreToldByField) {
    // Unmappable characters are gathered per field in first-seen order without repeats: € from the
    // first line and 😀 from the second give "(€😀)", and the second € is not listed again. Each
    // such character, the emoji included, becomes one "?".
    schedule->reAdd->setPlainText(QStringLiteral("first €\nsecond 😀€"));
    schedule->bAdd->click();
    schedule->rdo3->setChecked(true);
    schedule->eKwd->setText(QStringLiteral("猫✓"));
    schedule->bAdd->click();
    EXPECT_EQ(messages,
              (QStringList{
                  QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:\nツイート文 (€😀)"),
                  QStringLiteral(
                      "Shift-JIS で表せない文字を「?」に置き換えて保存しました:\n動画検索キーワード (✓)")}));
    // Two tweet rows from the two lines plus one video row.
    EXPECT_EQ(Captions(schedule->LvBefore).size(), 3u);
    const auto rows = schedule::ScheduleRowsOf(schedule->LvBefore);
    EXPECT_EQ(rows[0].Caption, "first ?");
    EXPECT_EQ(rows[1].Caption, "second ??");
    EXPECT_EQ(rows[2].Keyword, "\x94\x4C?");
    EXPECT_NE(PendingFile().find("second ??\t"), std::string::npos);
}

TEST_F(PreparedWindow, DeleteAndClearRewriteBothFiles) {
    // Rows a, b and c. Deleting the first and the last leaves b. A delete rewrites both files, so
    // the sent row added only to the widget reaches B.txt as well.
    for (const char* caption : {"a", "b", "c"})
        schedule->AppendPendingRow({caption, "", "2030/01/10 12:00:00"});
    schedule::AppendScheduleRow(schedule->LvAfter, {"sent", "", "2030/01/01 00:00:00"});
    schedule->LvBefore->topLevelItem(0)->setSelected(true);
    schedule->LvBefore->topLevelItem(2)->setSelected(true);
    schedule->bDel->click();
    EXPECT_EQ(Captions(schedule->LvBefore), (std::vector<std::string>{"b"}));
    EXPECT_EQ(PendingFile(), "b\t\t2030/01/10 12:00:00\r\n");
    EXPECT_EQ(ReadAll(TweetFile("user", "B.txt")), "sent\t\t2030/01/01 00:00:00\r\n");
    // Each clear button empties only its own file.
    schedule->bCLS->click();
    EXPECT_EQ(PendingFile(), "");
    schedule->bCLS2->click();
    EXPECT_EQ(ReadAll(TweetFile("user", "B.txt")), "");
}

TEST_F(PreparedWindow, AnotherAccountsFilesAreUntouched) {
    // The other account's files must survive an add and a clear made for "user".
    WriteTweetFile("other", "A.txt", "keep\t\t2030/01/01 00:00:00\r\n");
    schedule->reAdd->setPlainText(QStringLiteral("mine"));
    schedule->bAddClick();
    schedule->bCLS->click();
    EXPECT_EQ(ReadAll(TweetFile("other", "A.txt")), "keep\t\t2030/01/01 00:00:00\r\n");
    EXPECT_FALSE(std::filesystem::exists(TweetFile("other", "B.txt")));
}

TEST_F(PreparedWindow, SettingATimeByHandKeepsTheRowInPlace) {
    // The dialog opens on the selected row's time. After the time is set earlier than row a, the
    // row keeps its place in the list and in the file; only preparing again sorts b before a.
    schedule->AppendPendingRow({"a", "", "2030/01/10 12:00:00"});
    schedule->AppendPendingRow({"b", "", "2030/01/10 13:00:00"});
    schedule->LvBefore->topLevelItem(1)->setSelected(true);
    WhenModal([this] {
        EXPECT_EQ(dateTime->DateTimePicker1->date(), QDate(2030, 1, 10));
        EXPECT_EQ(dateTime->DateTimePicker2->time(), QTime(13, 0, 0));
        dateTime->DateTimePicker1->setDate(QDate(2030, 1, 9));
        dateTime->DateTimePicker2->setTime(QTime(7, 8, 9));
        dateTime->SpeedButton2->click();
    });
    schedule->bDatetime->click();
    EXPECT_EQ(PendingFile(), "a\t\t2030/01/10 12:00:00\r\nb\t\t2030/01/09 07:08:09\r\n");
    Cchedule_Set(ScheduleViewOf(*form), *schedule);
    EXPECT_EQ(Captions(schedule->LvBefore), (std::vector<std::string>{"b", "a"}));
}

TEST_F(PreparedWindow, CancelledTimeDialogChangesNothingButSaves) {
    // An unparsable due time opens the dialog on the current time. Cancelling leaves "bad time" as
    // it was, yet the file is still written.
    schedule->AppendPendingRow({"a", "", "bad time"});
    schedule->LvBefore->topLevelItem(0)->setSelected(true);
    WhenModal([this] {
        EXPECT_EQ(dateTime->DateTimePicker1->date(), QDate(2030, 1, 10));
        EXPECT_EQ(dateTime->DateTimePicker2->time(), QTime(12, 0, 0));
        dateTime->SpeedButton1->click();
    });
    schedule->bDatetimeClick();
    EXPECT_EQ(PendingFile(), "a\t\tbad time\r\n");
}

TEST_F(PreparedWindow, ClearingThePostedLogAsksFirst) {
    // With an empty posted log, the button asks nothing.
    schedule->bLogCLSClick();
    EXPECT_TRUE(messages.isEmpty());

    form->slPostedLog = {"line"};
    WriteEtc("posted.log", "line\r\n");
    // The box handler first answers no: the question is shown and the log keeps its line.
    // Answering yes then empties both the list and posted.log.
    widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
        messages << message.text;
        return false;
    });
    schedule->bLogCLS->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("全てのブログの投稿済情報をクリアします.")});
    EXPECT_EQ(form->slPostedLog.size(), 1u);

    widgets::msgbox::SetHandlerForTests([](const widgets::msgbox::Message&) { return true; });
    schedule->bLogCLS->click();
    EXPECT_TRUE(form->slPostedLog.empty());
    EXPECT_EQ(ReadAll(Etc("posted.log")), "");
}

TEST_F(PreparedWindow, DoubleClickOpensOnlyAWholeAddress) {
    QStringList opened;
    // Records opened addresses instead of starting a browser. The opener is reset afterwards so
    // that later tests use the normal one.
    platform::SetUrlOpenerForTests([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    schedule::AppendScheduleRow(schedule->LvAfter, {"see http://blog.localhost/1", "", ""});
    schedule::AppendScheduleRow(schedule->LvAfter, {"http://blog.localhost/entry-2.html", "", ""});
    // Nothing selected opens nothing. A caption that only contains an address opens nothing
    // either. Only a caption that is exactly an address gets opened.
    schedule->LvAfterDblClick();
    schedule->LvAfter->topLevelItem(0)->setSelected(true);
    schedule->LvAfterDblClick();
    schedule->LvAfter->clearSelection();
    schedule->LvAfter->topLevelItem(1)->setSelected(true);
    schedule->LvAfterDblClick();
    platform::SetUrlOpenerForTests({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://blog.localhost/entry-2.html")});
}

TEST_F(PreparedWindow, CloseButtonSavesSettingsTitleBarDoesNot) {
    // Closing through the title bar leaves config.ini without an INTERVAL key. The close button
    // hides the window and writes all settings and the pending file; the untouched site boxes are
    // saved as their defaults.
    bCcheduleClick(ScheduleViewOf(*form), *schedule);
    schedule->cboInterval->setCurrentIndex(5);
    schedule->chkSkipNight->setChecked(true);
    schedule->close();
    EXPECT_EQ(ReadAll(Etc("config.ini")).find("INTERVAL="), std::string::npos);

    bCcheduleClick(ScheduleViewOf(*form), *schedule);
    schedule->bCancel->click();
    EXPECT_FALSE(schedule->isVisible());
    const std::string ini = ReadAll(Etc("config.ini"));
    EXPECT_NE(
        ini.find("INTERVAL=5\r\nSKIPNIGHT=1\r\nCHKSEL_Y=1\r\nCHKSEL_D=0\r\nCHKSEL_F=0\r\nCHKSEL_N=0\r\n"),
        std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(TweetFile("user", "A.txt")));
}

TEST_F(PreparedWindow, AutomaticModeFilesADueRowAsSent) {
    // At 12:00:00 the row due one second later is not yet due, the 11:00 row is due, and index 2
    // lies past the list and answers false. Filing row 1 removes it from A.txt and appends it to
    // B.txt with the given address as caption, keeping its keyword and time. Afterwards no row is
    // due (-1).
    schedule->AppendPendingRow({"later", "", "2030/01/10 12:00:01"});
    schedule->AppendPendingRow({"[[MOVIE_Y]]", "kw", "2030/01/10 11:00:00"});
    EXPECT_FALSE(schedule->checkPostTime(0));
    EXPECT_TRUE(schedule->checkPostTime(1));
    EXPECT_FALSE(schedule->checkPostTime(2));
    ASSERT_EQ(schedule->FirstDueRow(), 1);
    schedule->FileRowAsSent(1, "http://blog.localhost/3");
    EXPECT_EQ(PendingFile(), "later\t\t2030/01/10 12:00:01\r\n");
    EXPECT_EQ(ReadAll(TweetFile("user", "B.txt")), "http://blog.localhost/3\tkw\t2030/01/10 11:00:00\r\n");
    EXPECT_EQ(schedule->FirstDueRow(), -1);
}

} // namespace

namespace {

// Turns a path into the text form the messages print.
QString FullName(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// A schedule file that cannot be read is named once, however often the window is prepared, and keeps
// its rows while the other file of the account is still written.
TEST_F(ScheduleWindowFixture, UnreadablePendingFileIsReportedOnceAndKept) {
    StartForms();
    AddAccounts({QStringLiteral("user")}, 0);
    WriteTweetFile("user", "A.txt", "mine\t\t2030/01/10 13:00:00\r\n");
    WriteTweetFile("user", "B.txt", "old\t\t2030/01/01 00:00:00\r\n");
    // Reads of A.txt fail with EIO while fault lives.
    platform::ScopedReadFault fault(TweetFile("user", "A.txt"), EIO);
    // Preparing still succeeds: the pending list stays empty, the sent list loads, and one message
    // names the file with the error text.
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("ファイルを読み込めませんでした:\n%1 (入出力エラーが起きました)\n"
                                          "これらのファイルは書き換えずにそのまま残します。")
                               .arg(FullName(TweetFile("user", "A.txt"))));
    EXPECT_EQ(schedule->LvBefore->topLevelItemCount(), 0);
    ASSERT_EQ(schedule->LvAfter->topLevelItemCount(), 1);

    // An add and a clear of the sent list follow. Preparing again must leave the unreadable A.txt
    // unchanged while B.txt is emptied, and the failure is not reported a second time.
    schedule->reAdd->setPlainText(QStringLiteral("new"));
    schedule->bAddClick();
    schedule->bCLS2->click();
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    EXPECT_EQ(ReadAll(TweetFile("user", "A.txt")), "mine\t\t2030/01/10 13:00:00\r\n");
    EXPECT_EQ(ReadAll(TweetFile("user", "B.txt")), "");
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

// Closing with the button writes both lists and the settings; when all three fail, one box names them.
TEST_F(ScheduleWindowFixture, FailedSavesOfTheCloseButtonShareOneBox) {
    StartForms();
    AddAccounts({QStringLiteral("user")}, 0);
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    // Files in place of the folders: every write fails while nothing is unreadable.
    WriteAll(program.path() / "tweet" / "user", "x");
    std::filesystem::remove_all(program.path() / "etc");
    WriteAll(program.path() / "etc", "x");
    // All three saves fail, and they are gathered into one box that lists A.txt, B.txt and
    // config.ini in that order.
    schedule->bCancel->click();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("ファイルを保存できませんでした:\n%1\n%2\n%3")
                               .arg(FullName(TweetFile("user", "A.txt")),
                                    FullName(TweetFile("user", "B.txt")), FullName(Etc("config.ini"))));
}

// config.ini is read again before each key is written: a file that turned unreadable meanwhile is
// kept, and the box of that closing says so.
TEST_F(ScheduleWindowFixture, SettingsFileUnreadableAtTheCloseIsNamedInItsBox) {
    StartForms();
    AddAccounts({QStringLiteral("user")}, 0);
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    // A folder in place of config.ini makes the re-read at closing fail. The box gives the folder
    // reason, the folder is left as it is, and the pending file is still written.
    std::filesystem::remove(Etc("config.ini"));
    std::filesystem::create_directories(Etc("config.ini") / "inside");
    schedule->bCancel->click();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[0],
              QStringLiteral("ファイルを読み込めませんでした:\n%1 (ファイルではなくフォルダーです)\n"
                             "これらのファイルは書き換えずにそのまま残します。")
                  .arg(FullName(Etc("config.ini"))));
    EXPECT_TRUE(std::filesystem::is_directory(Etc("config.ini") / "inside"));
    EXPECT_TRUE(std::filesystem::exists(TweetFile("user", "A.txt")));
}

} // namespace

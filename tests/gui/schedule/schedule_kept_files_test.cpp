#include "tests/gui/schedule/schedule_fixture.h"

#include "schedule/schedule_main_glue.h"
#include "schedule/schedule_widgets.h"
#include "textutil/controls/richediturl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

namespace {

using ScheduleKeptFiles = ScheduleWindowFixture;

// Text an editor saved in UTF-8: the start of the window names the file and keeps it as it is.
const std::string kUtf8Row = "\xE6\x97\xA5\xE8\xA8\x98\t\t2030/01/11 12:00:00\r\n";

QString ReasonStart(const std::filesystem::path& file) {
    return QString::fromStdString(file.string()) + QStringLiteral(" を読み込めなかったため");
}

struct KeptList {
    const char* kept;  // the file made unreadable
    const char* other; // the account's other file, read as usual
    bool pending;      // true when the kept file is the pending list's
};

// A schedule file of the account that was kept unwritten: the rows of its list cannot be added, changed
// or deleted (the controls disabled with the reason, also after the automatic mode locked and released
// them), what the user tries is refused, and the file keeps its bytes through the window's close. The
// other list stays editable; another account whose files were read is edited as usual.
class ScheduleKeptFile : public ScheduleWindowFixture, public ::testing::WithParamInterface<KeptList> {
  protected:
    std::vector<QPushButton*> PendingButtons() const {
        return {schedule->bAdd, schedule->bAddAuto, schedule->bDel, schedule->bCLS, schedule->bDatetime};
    }
};

TEST_P(ScheduleKeptFile, ItsListCannotBeChanged) {
    const std::string account = std::string("user-") + GetParam().kept;
    const std::string otherRows = "row\t\t2030/01/09 12:00:00\r\n";
    WriteTweetFile(account, GetParam().kept, kUtf8Row);
    WriteTweetFile(account, GetParam().other, otherRows);
    StartForms();
    AddAccounts({QString::fromStdString(account), QStringLiteral("fresh")}, 0);
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    schedule->SetEditingControlsEnabled(false);
    schedule->SetEditingControlsEnabled(true);

    const std::vector<QPushButton*> locked =
        GetParam().pending ? PendingButtons() : std::vector<QPushButton*>{schedule->bCLS2};
    const std::vector<QPushButton*> open =
        GetParam().pending ? std::vector<QPushButton*>{schedule->bCLS2} : PendingButtons();
    for (QPushButton* button : locked) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().startsWith(ReasonStart(TweetFile(account, GetParam().kept))))
            << button->toolTip().toStdString();
    }
    for (QPushButton* button : open) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    }
    // What the user would try on the kept list; the buttons that open a dialog are left out (their
    // being disabled is asserted above).
    if (GetParam().pending) {
        schedule->reAdd->setPlainText(QStringLiteral("typed"));
        schedule->bAdd->click();
        schedule->bCLS->click();
    } else {
        schedule->bCLS2->click();
    }
    schedule->bCancel->click();
    EXPECT_EQ(ReadAll(TweetFile(account, GetParam().kept)), kUtf8Row);
    EXPECT_EQ(ReadAll(TweetFile(account, GetParam().other)), otherRows);

    form->cboSelectTID->setCurrentIndex(1);
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    for (QPushButton* button : locked) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    }
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, ScheduleKeptFile,
                         ::testing::Values(KeptList{"A.txt", "B.txt", true},
                                           KeptList{"B.txt", "A.txt", false}),
                         [](const ::testing::TestParamInfo<KeptList>& info) {
                             return std::string(1, info.param.kept[0]);
                         });

// The lists are read afresh each time the window opens for an account: a file kept at one opening and
// saved back in Shift-JIS before the next is what the list then holds, so the list is edited and the
// automatic mode files its rows as sent as usual; a row filed is in the sent file only, never left
// pending in a file that could not be written (it would be posted again at the next start).
TEST_F(ScheduleKeptFiles, AFileKeptAtOneOpeningAndReadableAtTheNextIsWrittenAgain) {
    const std::string row = "row\t\t2020/01/09 12:00:00\r\n";
    WriteTweetFile("user", "A.txt", kUtf8Row);
    WriteTweetFile("user", "B.txt", kUtf8Row);
    StartForms();
    AddAccounts({QStringLiteral("user")}, 0);
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    ASSERT_FALSE(schedule->bAdd->isEnabled());
    schedule->bCancel->click();

    WriteTweetFile("user", "A.txt", row);
    WriteTweetFile("user", "B.txt", "");
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    ASSERT_EQ(schedule->LvBefore->topLevelItemCount(), 1);
    for (QPushButton* button : {schedule->bAdd, schedule->bDel, schedule->bCLS, schedule->bCLS2}) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    }
    ASSERT_EQ(schedule->FirstDueRow(), 0);
    schedule->FileRowAsSent(0, "https://x.localhost/1");
    EXPECT_EQ(ReadAll(TweetFile("user", "A.txt")), "");
    EXPECT_EQ(ReadAll(TweetFile("user", "B.txt")), "https://x.localhost/1\t\t2020/01/09 12:00:00\r\n");
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

// posted.log and config.ini kept unwritten: the log cannot be cleared and the window's settings cannot be
// changed, each control saying why; both files keep their bytes through the close.
TEST_F(ScheduleKeptFiles, AKeptPostedLogOrSettingsFileCannotBeChanged) {
    WriteEtc("posted.log", "[[MOVIE_Y]]\t\xE6\x97\xA5\tFC2\tid\tb\tv1\t2024/01/01 00:00:00\r\n");
    WriteEtc("config.ini", "[CONFIG]\r\nINTERVAL=3\r\n; \xE6\x97\xA5\xE8\xA8\x98\r\n");
    const std::string log = ReadAll(Etc("posted.log"));
    const std::string settings = ReadAll(Etc("config.ini"));
    StartForms();
    AddAccounts({QStringLiteral("user")}, 0);
    ASSERT_TRUE(Cchedule_Set(ScheduleViewOf(*form), *schedule));
    form->slPostedLog = {"posted in this session"};
    schedule->SetEditingControlsEnabled(false);
    schedule->SetEditingControlsEnabled(true);

    EXPECT_FALSE(schedule->bLogCLS->isEnabled());
    EXPECT_TRUE(schedule->bLogCLS->toolTip().startsWith(ReasonStart(Etc("posted.log"))));
    schedule->bLogCLS->click();
    EXPECT_EQ(form->slPostedLog.size(), 1u);
    for (QWidget* control :
         std::vector<QWidget*>{schedule->cboInterval, schedule->chkSkipNight, schedule->chk_Sel_Y,
                               schedule->chk_Sel_D, schedule->chk_Sel_F, schedule->chk_Sel_N}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->isEnabled());
        EXPECT_TRUE(control->toolTip().startsWith(ReasonStart(Etc("config.ini"))));
    }
    schedule->chkSkipNight->click();
    EXPECT_FALSE(schedule->chkSkipNight->isChecked());
    EXPECT_TRUE(schedule->bAdd->isEnabled());
    schedule->bCancel->click();
    CloseAndEnd();
    EXPECT_EQ(ReadAll(Etc("posted.log")), log);
    EXPECT_EQ(ReadAll(Etc("config.ini")), settings);
}

} // namespace

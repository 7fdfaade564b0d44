/*
 * Checks what the main form does when the fixture starts it: the folders it makes, its first page
 * selection and size, what it loads from the etc files into controls, and which leftover files it
 * removes. Some tests show the window and record every resize through SizeLog, so a layout that
 * grows past 960×700 even once fails, even if it shrinks back. HeldPortal holds the fake server's
 * answers on a condition variable to show that neither window waits for a warm-up request. Tests
 * that set long or multi-line text call SettleLayout so that posted layout requests reach the
 * window before sizes are compared.
 */
#include "tests/gui/main_fixture.h"

#include "accounts/account_lists.h"
#include "accounts/twitter_account_dialog.h"
#include "tests/fakes/fake_server.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/clickable_label.h"
#include "widgets/elided_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

namespace {

using MainWindowStart = MainWindowFixture;

TEST_F(MainWindowStart, FreshStartInAnEmptyFolder) {
    Start();
    // Start creates these four data folders under the program folder and makes that folder the
    // current directory.
    for (const char* folder : {"etc", "tweet", "data", "preview"})
        EXPECT_TRUE(std::filesystem::is_directory(program.path() / folder)) << folder;
    // The fixture's path goes through canonicalPath so that symbolic links in it do not make the
    // comparison fail.
    EXPECT_EQ(QDir::currentPath(), QDir(QString::fromStdString(program.path().string())).canonicalPath());

    EXPECT_EQ(form->windowTitle(), QStringLiteral("クオーヴェル Movie"));
    EXPECT_EQ(form->size(), QSize(960, 700));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("メイン"));
    // PageControl2 opens on index 1, because the tab at index 0 is hidden (see
    // HiddenTabsAndControls).
    EXPECT_EQ(form->PageControl2->currentIndex(), 1);
    EXPECT_EQ(form->PageControl2->tabText(1), QStringLiteral("YouTube"));
    EXPECT_TRUE(form->b1->isEnabled());
    // With nothing running at start, b1 is enabled and b2 disabled.
    EXPECT_FALSE(form->b2->isEnabled());
    EXPECT_EQ(form->LvSiteItiran->topLevelItemCount(), 0);
    EXPECT_EQ(form->LvTIDItiran->topLevelItemCount(), 0);
    EXPECT_EQ(form->cboSelectTID->count(), 0);
    EXPECT_EQ(form->cboNewsG->count(), 0);
    EXPECT_EQ(form->eCateWord->count(), 0);
    EXPECT_TRUE(form->eCateWord->currentText().isEmpty());
    EXPECT_TRUE(form->memFree1->toPlainText().isEmpty());
    EXPECT_TRUE(form->slNewsG.empty());
    EXPECT_TRUE(form->slPostedLog.empty());
    EXPECT_TRUE(messages.isEmpty());
    // timerSup is already running after a start with no data files at all.
    EXPECT_TRUE(form->timerSup->isActive());
}

// The portal holds its answer until both windows exist; the windows must not wait for it.
class HeldPortal {
  public:
    // Registers a handler for /config/login on any host. The handler blocks its server thread
    // until WindowsMade is called, then counts its answer; the handler and both methods share
    // mutex and changed.
    HeldPortal() {
        server.get("*", "/config/login", [this](const fakes::RecordedRequest&) {
            std::unique_lock lock(mutex);
            // Bounded only so that a window that waits for this answer ends the test instead of hanging it.
            changed.wait_for(lock, std::chrono::seconds(20), [this] { return windowsMade; });
            // An answer given because the 20 s wait ran out counts zero, so a window that held up
            // the start makes BothAnsweredAfterTheWindows return false.
            answeredAfterTheWindows += windowsMade ? 1 : 0;
            changed.notify_all();
            return fakes::Reply::Page("login");
        });
    }

    // Called once both the main window and the dialog exist; wakes every handler that is being
    // held.
    void WindowsMade() {
        std::lock_guard lock(mutex);
        windowsMade = true;
        changed.notify_all();
    }

    // True once two requests have been answered after WindowsMade; gives up and returns false
    // after 20 s.
    bool BothAnsweredAfterTheWindows() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return answeredAfterTheWindows == 2; });
    }

    // Public so that the test can build the portal URL and count the requests made to it.
    fakes::FakeServer server;

  private:
    std::mutex mutex;
    std::condition_variable changed;
    // windowsMade and answeredAfterTheWindows are read and written only under mutex.
    bool windowsMade = false;
    int answeredAfterTheWindows = 0;
};

// The warm-up requests of the main window and of the account dialog still go out, beside the windows.
TEST_F(MainWindowStart, AWarmUpPortalThatDoesNotAnswerHoldsNoWindow) {
    // The portal is built before Start so the server is already listening when the warm-up request
    // goes out.
    HeldPortal portal;
    // WARMUP_PORTAL in [SERVICES] points both warm-ups at the fake server, under the host name the
    // requests are later counted by.
    WriteEtc("config.ini", "[SERVICES]\r\nWARMUP_PORTAL=" + portal.server.url("portal.localhost", "") + "\r\n");

    Start();
    // The account dialog is made while the main window's request is still held; if Start had
    // waited for the answer, it would only return after the 20 s wait ran out.
    auto dialog = std::make_unique<TfrmSUB1>();
    portal.WindowsMade();

    EXPECT_TRUE(portal.BothAnsweredAfterTheWindows());
    // Exactly two requests: one from the main window and one from the dialog.
    EXPECT_EQ(portal.server.requestsTo("portal.localhost", "/config/login").size(), 2u);
}

TEST_F(MainWindowStart, StartWritesNoDataFile) {
    Start();
    // A start with no data files creates etc but writes nothing into it.
    EXPECT_TRUE(std::filesystem::is_empty(program.path() / "etc"));
}

// A save killed mid-way leaves its temporary file beside the file it was replacing; the next start
// removes such files of the program's own data files from each data folder, and nothing else: a file of
// the user's that only has the shape of one stays.
TEST_F(MainWindowStart, TemporariesThatSavesLeftAreRemoved) {
    // Each removed file is a dot, the name of one of the program's data files for that folder,
    // ".tmp-" and ten letters or digits, either directly in a data folder or one folder down in
    // tweet.
    const std::vector<std::filesystem::path> left = {
        program.path() / "etc" / ".bloglist.dat.tmp-0a1b2c3d4e",
        program.path() / "etc" / ".config.ini.tmp-zzzzzzzzzz",
        program.path() / "tweet" / "alice" / ".A.txt.tmp-k3m9q0w2xe",
        program.path() / "tweet" / "bob" / ".B.txt.tmp-0000000000",
        program.path() / "etc" / ".freelist.dat.tmp-0123456789",
        program.path() / "data" / ".category.lst.tmp-abcdefghij",
        program.path() / "preview" / ".index.html.tmp-abcdefghij",
    };
    // Each kept path breaks that shape in one way: no leading dot, nine characters, one folder too
    // deep, outside any data folder, a name that is no data file, or a data file's name in the
    // wrong folder.
    const std::vector<std::filesystem::path> kept = {
        program.path() / "etc" / "notes.txt",
        program.path() / "etc" / "bloglist.dat.tmp-0a1b2c3d4e",
        program.path() / "tweet" / ".A.txt.tmp-k3m9q0w2x",
        program.path() / "tweet" / "alice" / "old" / ".A.txt.tmp-k3m9q0w2xe",
        program.path() / ".Quorvel.tmp-0a1b2c3d4e",
        program.path() / "etc" / ".my-notes.txt.tmp-2024061501",
        program.path() / "etc" / ".A.txt.tmp-0a1b2c3d4e",
        program.path() / "tweet" / "alice" / ".bloglist.dat.tmp-0a1b2c3d4e",
        program.path() / "data" / ".x.dat.tmp-abcdefghij",
        program.path() / "preview" / ".preview.html.tmp-abcdefghij",
    };
    for (const std::vector<std::filesystem::path>& files : {left, kept}) {
        for (const std::filesystem::path& file : files) {
            std::filesystem::create_directories(file.parent_path());
            WriteAll(file, std::string(512 * 1024, 'x'));
        }
    }
    Start();
    for (const std::filesystem::path& file : left)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    for (const std::filesystem::path& file : kept)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    // Removing the temporaries shows no message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// Every size the window takes, from its first show on.
class SizeLog : public QObject {
  public:
    // Every size the window was resized to, in order, from the moment the filter is installed.
    std::vector<QSize> sizes;

    // Records each resize and returns false so that the window still handles the event itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            sizes.push_back(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
};

TEST_F(MainWindowStart, ShownWindowKeepsItsSize) {
    Start();
    SizeLog log;
    form->installEventFilter(&log);
    form->show();
    // Delivers the events that show() posted, so a first resize is recorded before the checks.
    QCoreApplication::processEvents();
    // A minimum height above 700 would make the layout force the window taller.
    EXPECT_LE(form->minimumSizeHint().height(), 700);
    EXPECT_EQ(form->size(), QSize(960, 700));
    // A first frame at another size would be laid out and painted twice.
    for (const QSize& size : log.sizes)
        EXPECT_EQ(size, QSize(960, 700)) << size.width() << "x" << size.height();
}

// Lays out again what changed: a changed size hint climbs one level of nested widgets per round of
// posted layout requests.
void SettleLayout() {
    // Each sendPostedEvents pass delivers the layout requests already posted, and a widget laid
    // out again posts one for its parent. Twelve passes therefore carry a change up through twelve
    // levels of nesting.
    constexpr int kNestingLevels = 12;
    for (int level = 0; level < kNestingLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// Text from outside the program (a message naming a long path, a tweet text, titles and names in the
// lists) never widens the window beyond its 960 pixels: a label cuts the text and holds it whole in
// its tooltip; its own short texts beside it stay whole.
TEST_F(MainWindowStart, OutsideTextNeverWidensTheWindow) {
    // 300 repeated wide characters make the text far wider than 960 pixels in any font.
    const QString longText = QStringLiteral("/home/someone/.local/share/quorvel/tweet/") +
                             QString(300, QChar(0x3042)) + QStringLiteral("/B.txt");
    Start();
    const auto fillLists = [&] {
        for (QComboBox* list : {form->cboSelectTID, form->eCateWord, form->cboNewsG, form->cboHeadLine,
                                form->cboMv_Y, form->cboMv_D, form->cboMv_F, form->cboMv_N, form->cboEb_MZ})
            list->addItem(longText);
    };
    // As the start fills the lists from the files, and later as searches and dialogs do.
    fillLists();
    SizeLog log;
    form->installEventFilter(&log);
    form->show();
    SettleLayout();
    fillLists();
    // The window's own short texts, set beside the outside ones, which must still be shown whole.
    form->LSyoriMsgTopLeft->setText(QStringLiteral("待機中"));
    form->lblIng->setText(QStringLiteral("ツイート中"));
    for (QLabel* label : {form->lblAutoLog, form->lblTweetTtl, form->lblTest})
        label->setText(longText);
    SettleLayout();

    EXPECT_LE(form->minimumSizeHint().width(), 960);
    EXPECT_EQ(form->size(), QSize(960, 700));
    for (const QSize& size : log.sizes)
        EXPECT_EQ(size, QSize(960, 700)) << size.width() << "x" << size.height();
    for (QLabel* own : std::initializer_list<QLabel*>{form->LSyoriMsgTopLeft, form->lblIng, form->lblVer})
        EXPECT_GE(own->width(), own->sizeHint().width()) << own->objectName().toStdString();
    for (QLabel* outside : {form->lblAutoLog, form->lblTweetTtl, form->lblTest}) {
        SCOPED_TRACE(outside->objectName().toStdString());
        auto* label = qobject_cast<ElidedLabel*>(outside);
        ASSERT_NE(label, nullptr);
        // lblTest stays hidden; it cuts its text all the same.
        if (!label->isVisible())
            continue;
        EXPECT_EQ(label->text().toStdString(), longText.toStdString());
        EXPECT_LT(label->width(), 960);
        // The shown text is a prefix of the full text followed by one marker character; chopped(1)
        // removes the marker before the prefix check.
        EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
        EXPECT_TRUE(longText.startsWith(label->shownText().chopped(1)));
        // A synthetic ToolTip help event at the label's corner makes it show its tooltip, which
        // must be the whole text.
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(label, &help);
        EXPECT_EQ(QToolTip::text().toStdString(), longText.toStdString());
        // Hidden so that the next label's tooltip is read fresh.
        QToolTip::hideText();
    }
}

// Text from outside the program may hold line breaks of any kind (a title, a server's error text, a
// tweet): the labels that show it keep to one line, so the window keeps its height.
class MainWindowLineBreaks : public MainWindowStart, public ::testing::WithParamInterface<char16_t> {};

// Each case joins 60 short lines with one kind of line-break character.
TEST_P(MainWindowLineBreaks, InOutsideTextNeverHeightenTheWindow) {
    const QChar lineBreak(GetParam());
    Start();
    SizeLog log;
    form->installEventFilter(&log);
    form->show();
    const std::initializer_list<ElidedLabel*> labels = {static_cast<ElidedLabel*>(form->lblAutoLog),
                                                        static_cast<ElidedLabel*>(form->lblTweetTtl)};
    std::vector<int> oneLine;
    for (ElidedLabel* label : labels) {
        // The one-line height is taken before the long text is set; it is the height each label
        // must keep.
        label->setText(QStringLiteral("line0"));
        oneLine.push_back(label->sizeHint().height());
    }
    QString text;
    for (int line = 0; line < 60; ++line)
        text += QStringLiteral("line") + QString::number(line) + lineBreak;
    // lblTest gets the text too, although it stays hidden.
    for (QLabel* label : {form->lblAutoLog, form->lblTweetTtl, form->lblTest})
        label->setText(text);
    SettleLayout();

    EXPECT_LE(form->minimumSizeHint().height(), 700);
    EXPECT_EQ(form->size(), QSize(960, 700));
    for (const QSize& size : log.sizes)
        EXPECT_EQ(size, QSize(960, 700)) << size.width() << "x" << size.height();
    auto height = oneLine.begin();
    for (ElidedLabel* label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        // The size hint keeps its one-line height however many breaks the text holds.
        EXPECT_EQ(label->sizeHint().height(), *height++);
        EXPECT_EQ(label->minimumSizeHint().height(), label->sizeHint().height());
        EXPECT_EQ(label->text(), text);
        // Each break is shown as a space, so the shown text begins "line0 line1 ".
        EXPECT_FALSE(label->shownText().contains(lineBreak)) << label->shownText().toStdString();
        EXPECT_TRUE(label->shownText().startsWith(QStringLiteral("line0 line1 ")))
            << label->shownText().toStdString();
    }
}

// Seven break characters, from the ASCII control codes to the Unicode line and paragraph
// separators.
INSTANTIATE_TEST_SUITE_P(MainWindowStart, MainWindowLineBreaks,
                         ::testing::Values(u'\n', u'\r', u'\v', u'\f', char16_t{0x85}, char16_t{0x2028},
                                           char16_t{0x2029}),
                         [](const ::testing::TestParamInfo<char16_t>& info) {
                             // Names each case "U" plus the character's decimal value; for example
                             // u'\n' gives "U10".
                             return "U" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(MainWindowStart, HiddenTabsAndControls) {
    Start();
    // A hidden tab keeps its index: TabSheet9 is still at index 2 of PageControl1, and only its
    // tab is not shown.
    EXPECT_FALSE(form->PageControl1->isTabVisible(2));
    EXPECT_EQ(form->PageControl1->widget(2)->objectName(), QStringLiteral("TabSheet9"));
    EXPECT_FALSE(form->PageControl2->isTabVisible(0));
    EXPECT_FALSE(form->PageControl2->isTabVisible(5));
    EXPECT_EQ(form->PageControl2->widget(0)->objectName(), QStringLiteral("TabSheet3"));
    EXPECT_EQ(form->PageControl2->widget(5)->objectName(), QStringLiteral("TabSheet8"));
    // isVisible is false for every widget until the window is shown, so the visibility checks come
    // after show().
    form->show();
    EXPECT_FALSE(form->SpeedButton1->isVisible());
    EXPECT_FALSE(form->lblTest->isVisible());
    EXPECT_FALSE(form->bbDataExport->isVisible());
    EXPECT_TRUE(form->bEnd->isVisible());
}

TEST_F(MainWindowStart, FreeSpaceMemosBreakLinesAnywhere) {
    Start();
    // With WrapAnywhere, long unbroken text such as markup or URLs wraps inside a word instead of
    // running past the edge.
    for (QPlainTextEdit* memo : {form->memFree1, form->memFree2})
        EXPECT_EQ(memo->wordWrapMode(), QTextOption::WrapAnywhere);
}

TEST_F(MainWindowStart, NewsListFillsTheGenreCombo) {
    // One row with three quoted fields, whose first field is in Shift-JIS, and one row with a
    // single field.
    WriteEtc("newslist.dat",
             "\"\x8D\x91\x93\xE0\",\"domestic\",\"http://news.localhost/a\"\r\n\"Sports\"\r\n");
    Start();
    ASSERT_EQ(form->cboNewsG->count(), 2);
    // Each item joins the first two fields with " : "; when the second field is missing, nothing
    // follows the separator.
    EXPECT_EQ(form->cboNewsG->itemText(0), QStringLiteral("国内 : domestic"));
    EXPECT_EQ(form->cboNewsG->itemText(1), QStringLiteral("Sports : "));
    EXPECT_EQ(form->cboNewsG->currentIndex(), 0);
    ASSERT_EQ(form->slNewsG.size(), 2u);
    // slNewsG keeps each raw line, quotes included.
    EXPECT_EQ(form->slNewsG[1], "\"Sports\"");
}

TEST_F(MainWindowStart, PostedLogIsLoadedLineByLine) {
    WriteEtc("posted.log",
             "[[MOVIE_Y]]\tuser\tFC2\tid\t\thttp://v.localhost/1\t2024/01/02 03:04:05\r\nsecond\r\n");
    Start();
    ASSERT_EQ(form->slPostedLog.size(), 2u);
    EXPECT_EQ(form->slPostedLog[0],
              "[[MOVIE_Y]]\tuser\tFC2\tid\t\thttp://v.localhost/1\t2024/01/02 03:04:05");
}

TEST_F(MainWindowStart, CategoryWordsLoadWithAnEmptyText) {
    WriteEtc("category.lst", "A\r\nB\r\nC\r\n");
    Start();
    ASSERT_EQ(form->eCateWord->count(), 3);
    EXPECT_EQ(form->eCateWord->itemText(2), QStringLiteral("C"));
    // The words fill the list, but none of them is put into the edit text.
    EXPECT_TRUE(form->eCateWord->currentText().isEmpty());
}

// One IDINDEX case: the config.ini text, how many accounts taccounts.dat holds, and the index
// cboSelectTID should end at.
struct IdIndexCase {
    const char* config;
    int accounts;
    int expected;
};

// Lets gtest print a case as its config text and account count instead of raw bytes.
void PrintTo(const IdIndexCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.config) << " with " << c.accounts << " accounts";
}

class MainWindowIdIndex : public MainWindowFixture, public ::testing::WithParamInterface<IdIndexCase> {};

TEST_P(MainWindowIdIndex, SelectsTheTwitterAccount) {
    std::string lines;
    // Writes the rows user0, user1 and so on, each with its other four fields empty.
    for (int i = 0; i < GetParam().accounts; ++i)
        lines += "\"user" + std::to_string(i) + "\",\"\",\"\",\"\",\"\"\r\n";
    WriteEtc("taccounts.dat", lines);
    WriteEtc("config.ini", GetParam().config);
    Start();
    EXPECT_EQ(form->cboSelectTID->count(), GetParam().accounts);
    EXPECT_EQ(form->cboSelectTID->currentIndex(), GetParam().expected);
}

// No config gives 0; IDINDEX=1 selects the second of two accounts; 5 is past the end and -1 is
// negative, so both leave nothing selected (-1); the non-number x gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, MainWindowIdIndex,
                         ::testing::Values(IdIndexCase{"", 2, 0},
                                           IdIndexCase{"[CONFIG]\r\nIDINDEX=1\r\n", 2, 1},
                                           IdIndexCase{"[CONFIG]\r\nIDINDEX=5\r\n", 2, -1},
                                           IdIndexCase{"[CONFIG]\r\nIDINDEX=-1\r\n", 2, -1},
                                           IdIndexCase{"[CONFIG]\r\nIDINDEX=x\r\n", 2, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(MainWindowStart, SettingsGoIntoTheirControls) {
    // AUTO=2 ticks chkAuto, TANURL ticks chkEbTanURL_MZ and MV_Y_DESC ticks chkMv_YNotDESC; SVNM
    // is stored as Shift-JIS bytes and read into eSvNM as text.
    WriteEtc("config.ini", "[CONFIG]\r\nAUTO=2\r\nSYOKAIID_MZ=ref\r\nSVNM=\x83\x54\x81\x5B\x83\x6F\r\nPHPURL="
                           "http://s.localhost/\r\n"
                           "PHPPASS=plain\r\nTANURL=1\r\nMV_Y_DESC=1\r\nFREERDM1=1\r\nFREERDM2=0\r\n");
    WriteEtc("free1.dat", "<b>top</b>\r\n");
    Start();
    EXPECT_TRUE(form->chkAuto->isChecked());
    EXPECT_EQ(form->eSyokaiID_MZ->text(), QStringLiteral("ref"));
    EXPECT_EQ(form->eSvNM->text(), QStringLiteral("サーバ"));
    EXPECT_EQ(form->ePhpURL->text(), QStringLiteral("http://s.localhost/"));
    EXPECT_EQ(form->ePhpPass->text(), QStringLiteral("plain"));
    EXPECT_TRUE(form->chkEbTanURL_MZ->isChecked());
    EXPECT_TRUE(form->chkMv_YNotDESC->isChecked());
    EXPECT_TRUE(form->chkFreeRdm1->isChecked());
    EXPECT_FALSE(form->chkFreeRdm2->isChecked());
    // The file's CRLF line end becomes \n in the memo.
    EXPECT_EQ(form->memFree1->toPlainText(), QStringLiteral("<b>top</b>\n"));
    // free2.dat is not written, so its memo stays empty.
    EXPECT_TRUE(form->memFree2->toPlainText().isEmpty());
}

} // namespace

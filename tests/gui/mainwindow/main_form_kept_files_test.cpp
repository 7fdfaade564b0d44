#include "tests/gui/main_fixture.h"

#include "appdata/program_files.h"
#include "mainwindow/main_window_views.h"
#include "run/run_lock.h"
#include "run/run_posted_log.h"
#include "run/run_view.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A data file an editor saved in UTF-8: the start names it and keeps it as it is.
const std::string kUtf8Text = "\xE6\x97\xA5\xE8\xA8\x98\r\n";
const char* kUtf8Reason = "Shift-JIS として読めないバイトがあります。別の文字コードで保存されたようです";

struct KeptCase {
    const char* file;
    // The controls of the file, as the test finds them in the window.
    std::function<std::vector<QWidget*>(TfrmMain&)> controls;
};

class MainWindowKeptFile : public MainWindowFixture, public ::testing::WithParamInterface<KeptCase> {
  protected:
    QString Reason() const {
        return QStringLiteral("%1 を読み込めなかったため (%2)、次に起動するまで変更できません。"
                              "ファイルは書き換えずにそのまま残します。")
            .arg(QString::fromStdString(Etc(GetParam().file).string()), QString::fromUtf8(kUtf8Reason));
    }

    // What the control shows: its text, or whether it is ticked.
    static QString ValueOf(QWidget* control) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            return memo->toPlainText();
        if (auto* line = qobject_cast<QLineEdit*>(control))
            return line->text();
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        if (auto* check = qobject_cast<QCheckBox*>(control))
            return QString::number(check->isChecked());
        return {};
    }

    // What the user would do: type into each text box, pick and type into each list, click each button.
    static void TryToEdit(QWidget* control) {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
            return;
        }
        control->setFocus();
        QTest::keyClicks(control, QStringLiteral("typed"));
    }
};

// A file the start kept unwritten cannot be changed through the window: its text boxes are read-only,
// its lists, boxes and buttons disabled (also after a run has locked and released them), each with the
// reason in its tooltip; what the user tries is refused and the file keeps its bytes through the close.
TEST_P(MainWindowKeptFile, ItsControlsRefuseEditsAndTheFileStaysAsItWas) {
    WriteEtc(GetParam().file, kUtf8Text);
    Start();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    const std::vector<QWidget*> controls = GetParam().controls(*form);
    {
        const RunView view = RunViewOf(*form);
        run::MainRunLock running(view);
    }
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QString before = ValueOf(control);
        TryToEdit(control);
        EXPECT_EQ(ValueOf(control), before);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            EXPECT_TRUE(memo->isReadOnly());
        else if (auto* line = qobject_cast<QLineEdit*>(control))
            EXPECT_TRUE(line->isReadOnly());
        else
            EXPECT_FALSE(control->isEnabled());
        EXPECT_EQ(control->toolTip(), Reason());
    }
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    CloseAndEnd();
    EXPECT_EQ(ReadAll(Etc(GetParam().file)), kUtf8Text);
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, MainWindowKeptFile,
    ::testing::Values(KeptCase{"free1.dat",
                               [](TfrmMain& f) {
                                   return std::vector<QWidget*>{f.memFree1, f.bSansyo1};
                               }},
                      KeptCase{"free2.dat",
                               [](TfrmMain& f) {
                                   return std::vector<QWidget*>{f.memFree2, f.bSansyo2};
                               }},
                      KeptCase{"category.lst",
                               [](TfrmMain& f) { return std::vector<QWidget*>{f.eCateWord}; }},
                      KeptCase{"bloglist.dat",
                               [](TfrmMain& f) {
                                   return std::vector<QWidget*>{f.bBAdd, f.bBEdit, f.bBDel};
                               }},
                      KeptCase{"taccounts.dat",
                               [](TfrmMain& f) {
                                   return std::vector<QWidget*>{f.bAdd, f.bEdit, f.bDelete};
                               }},
                      KeptCase{"config.ini",
                               [](TfrmMain& f) {
                                   return std::vector<QWidget*>{
                                       f.eSyokaiID_MZ,   f.eSvNM,       f.ePhpURL,
                                       f.ePhpPass,       f.chkAuto,     f.chkEbTanURL_MZ,
                                       f.chkMv_YNotDESC, f.chkFreeRdm1, f.chkFreeRdm2};
                               }}),
    [](const ::testing::TestParamInfo<KeptCase>& info) {
        std::string name = info.param.file;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

using MainWindowReadFiles = MainWindowFixture;

// Files that were read, or are missing, leave every control as it was.
TEST_F(MainWindowReadFiles, FilesThatWereReadLeaveTheirControlsEditable) {
    WriteEtc("free1.dat", "<p>top</p>\r\n");
    Start();
    EXPECT_FALSE(form->memFree1->isReadOnly());
    EXPECT_TRUE(form->memFree1->toolTip().isEmpty());
    for (QWidget* control : std::initializer_list<QWidget*>{form->bSansyo1, form->eCateWord, form->bBAdd,
                                                            form->bAdd, form->chkAuto})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(form->eSvNM->isReadOnly());
}

// What the program itself changes in a kept file during the session (the chosen Twitter account in
// config.ini, the posts the automatic mode files in posted.log) cannot be written either: the close
// names the file and each change that was not saved, and the file keeps its bytes.
class MainWindowKeptBack : public MainWindowFixture {
  protected:
    QString NotSaved(const char* file) const {
        return QStringLiteral("%1 は読み込めなかったため書き換えていません。"
                              "この起動中の次の変更は保存されていません:")
            .arg(QString::fromStdString(Etc(file).string()));
    }
};

TEST_F(MainWindowKeptBack, TheTwitterAccountChosenWhileConfigIniIsKeptIsNamedAtTheClose) {
    WriteEtc("taccounts.dat", "\"alice\",\"\",\"\",\"\",\"\"\r\n\"bob\",\"\",\"\",\"\",\"\"\r\n");
    WriteEtc("config.ini", "[CONFIG]\r\nIDINDEX=0\r\n; " + kUtf8Text);
    const std::string settings = ReadAll(Etc("config.ini"));
    Start();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    ASSERT_EQ(form->cboSelectTID->currentIndex(), 0);
    form->cboSelectTID->setCurrentIndex(1);
    CloseAndEnd();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[1], NotSaved("config.ini") + QStringLiteral("\nツイッターアカウント選択: bob"));
    EXPECT_EQ(ReadAll(Etc("config.ini")), settings);
}

TEST_F(MainWindowKeptBack, PostsFiledWhilePostedLogIsKeptAreNamedAtTheClose) {
    WriteEtc("posted.log", kUtf8Text);
    Start();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    const run::PostedRow row{"[[MOVIE_Y]]",        "alice", "FC2", "id", "b", "https://v.localhost/1",
                             "2030/01/01 12:00:00"};
    EXPECT_FALSE(run::AppendPostedRow(form->slPostedLog, row, appdata::files::kPostedLog));
    CloseAndEnd();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[1], NotSaved("posted.log") +
                               QStringLiteral("\n[[MOVIE_Y]]\talice\tFC2\tid\tb\thttps://v.localhost/1\t"
                                              "2030/01/01 12:00:00"));
    EXPECT_EQ(ReadAll(Etc("posted.log")), kUtf8Text);
}

} // namespace

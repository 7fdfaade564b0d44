#include "tests/gui/main_fixture.h"

#include "installed_release_writer.h"
#include "mainwindow/main_window_views.h"
#include "mainwindow/update_notice_dialog.h"
#include "platform/ini_file.h"
#include "search/search_main_window.h"
#include "tests/fakes/fake_server.h"
#include "tests/fakes/update_server_fake.h"
#include "tests/fakes/video_dailymotion_fake.h"
#include "tests/support/file_wait.h"
#include "tests/support/once_when.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/clickable_label.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>

namespace {

// Notes whether the window has been painted, for the fake server's thread to read.
class PaintWatch : public QObject {
  public:
    std::atomic<bool> painted{false};

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

class UpdateCheckTest : public MainWindowFixture {
  protected:
    fakes::FakeServer maker;

    void SetUp() override {
        MainWindowFixture::SetUp();
        WriteEtc("config.ini", "[SERVICES]\r\nMAKER_SERVER=" + MakerServer() + "\r\n");
    }

    // The fake's address without the closing "/" that url() gives, as the setting holds it.
    std::string MakerServer() const {
        std::string address = maker.url("maker.localhost", "");
        if (!address.empty() && address.back() == '/')
            address.pop_back();
        return address;
    }

    void ServeList(const std::string& list) {
        maker.get("maker.localhost", "/up/uplist.html", fakes::Reply::Page(list));
    }

    // Starts and shows the window and lets its start-up timer run the silent check. The check runs
    // inside the timer's signal, before the spy that was connected after it hears of it.
    void StartAndSettle() {
        Start();
        ShowAndSettle();
    }

    void ShowAndSettle() {
        form->show();
        QSignalSpy checked(form->timerSup, &QTimer::timeout);
        ASSERT_TRUE(checked.wait(5000));
    }

    int Ver() const { return platform::IniFile(Etc("config.ini")).ReadInteger("CONFIG", "VER", 0); }

    // Both programs of release 274, its manifest signed with the key, and the key in the settings.
    void InstallSignedRelease274(const SigningKey& releaseKey) {
        WriteAll(program.path() / "Quorvel", "program 274");
        WriteAll(program.path() / "Brevolt", "updater 274");
        WriteInstalledRelease(program.path(), releaseKey, 274, {"Quorvel", "Brevolt"});
        WriteAll(Etc("config.ini"),
                 ReadAll(Etc("config.ini")) + "UPDATE_PUBLIC_KEY=" + releaseKey.publicKeyBase64() + "\r\n");
    }
};

} // namespace

TEST_F(UpdateCheckTest, StartUpSendsTheUsageLogAndChecksSilently) {
    ServeList("274\r\n");
    StartAndSettle();

    auto log = maker.requestsTo("maker.localhost", "/hozon/uselog.php");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].header("User-Agent"), "Quorvel");
    EXPECT_EQ(maker.requestsTo("maker.localhost", "/up/uplist.html").size(), 1u);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Ver(), 274);

    form->lblVerClick();
    EXPECT_EQ(messages, QStringList{QStringLiteral("新しいバージョンはありません.")});
}

// The checks wait for the maker's server, up to half a minute when it does not answer; the shown
// window must not stay unpainted meanwhile.
TEST_F(UpdateCheckTest, TheShownWindowIsPaintedBeforeTheChecksWait) {
    ServeList("274\r\n");
    PaintWatch watch;
    std::atomic<bool> paintedAtRequest{false};
    maker.get("maker.localhost", "/hozon/uselog.php", [&](const fakes::RecordedRequest&) {
        paintedAtRequest = watch.painted.load();
        return fakes::Reply::Page("");
    });
    Start();
    form->installEventFilter(&watch);
    ShowAndSettle();
    ASSERT_EQ(maker.requestsTo("maker.localhost", "/hozon/uselog.php").size(), 1u);
    EXPECT_TRUE(paintedAtRequest);
}

TEST_F(UpdateCheckTest, ANewerBuildIsOfferedAndAFailedUpdaterStartKeepsTheWindowOpen) {
    SigningKey releaseKey;
    InstallSignedRelease274(releaseKey);
    std::filesystem::remove(program.path() / "Brevolt");
    ServeList("275\r\n.\\Quorvel\r\n");
    bool answer = false;
    widgets::msgbox::SetHandlerForTests([&](const widgets::msgbox::Message& message) {
        messages << message.text;
        return message.kind == widgets::msgbox::Kind::Question ? answer : true;
    });
    StartAndSettle();
    EXPECT_EQ(messages, QStringList{QStringLiteral("新しいバージョンがあります. 更新しますか？")});

    answer = true;
    messages.clear();
    form->lblVerClick();
    // The signed updater is missing from the program folder: nothing is started and the window stays.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("新しいバージョンがあります. 更新しますか？"),
                                     QStringLiteral("アップデートプログラムを起動できませんでした.")}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(UpdateCheckTest, NoUpdateIsOfferedWhileARunHoldsTheWindow) {
    SigningKey releaseKey;
    InstallSignedRelease274(releaseKey);
    ServeList("274\r\n");
    StartAndSettle();
    ServeList("275\r\n");
    form->bEnd->setEnabled(false);

    form->lblVerClick();

    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UpdateCheckTest, AcceptedUpdateStartsTheSignedUpdaterWithTwoArgumentsAndCloses) {
    ServeList("275\r\n");
    SigningKey releaseKey;
    const std::string updater =
        "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > arguments.tmp\nmv arguments.tmp arguments.txt\n";
    WriteAll(program.path() / "Brevolt", updater);
    std::filesystem::permissions(program.path() / "Brevolt", std::filesystem::perms::owner_all);
    WriteInstalledRelease(program.path(), releaseKey, 275, {"Brevolt"});
    std::string ini =
        ReadAll(Etc("config.ini")) + "UPDATE_PUBLIC_KEY=" + releaseKey.publicKeyBase64() + "\r\n";
    WriteAll(Etc("config.ini"), ini);

    StartAndSettle();
    ASSERT_TRUE(WaitForFile(program.path() / "arguments.txt", std::chrono::seconds(10)));

    EXPECT_EQ(messages, QStringList{QStringLiteral("新しいバージョンがあります. 更新しますか？")});
    EXPECT_EQ(ReadAll(program.path() / "arguments.txt"), MakerServer() + "/up/\n./Quorvel\n");
    EXPECT_FALSE(form->isVisible());
}

// The list's first line says what is new only together with the signed release beside it: a list
// whose build is not that release, or a release that is the installed one, offers nothing.
TEST_F(UpdateCheckTest, OnlyANewerSignedReleaseOfTheListsBuildIsOffered) {
    SigningKey releaseKey;
    InstallSignedRelease274(releaseKey);
    const fakes::ReleaseFiles files = {{"Quorvel", "program new"}, {"Brevolt", "updater new"}};
    struct Case {
        const char* list;
        int release;
        bool offered;
    } cases[] = {{"999\r\n", 274, false}, {"276\r\n", 275, false}, {"275\r\n", 276, false}, {"275\r\n", 275, true}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + std::to_string(c.release));
        ServeList(c.list);
        const std::string manifest = fakes::ReleaseManifestText(c.release, files);
        maker.get("maker.localhost", "/up/release.manifest", fakes::Reply::Page(manifest));
        maker.get("maker.localhost", "/up/release.manifest.sig", fakes::Reply::Page(releaseKey.sign(manifest)));
        widgets::msgbox::SetHandlerForTests([&](const widgets::msgbox::Message& message) {
            messages << message.text;
            return false;
        });
        messages.clear();

        form->lblVerClick();

        EXPECT_EQ(messages, QStringList{c.offered ? QStringLiteral("新しいバージョンがあります. 更新しますか？")
                                                  : QStringLiteral("新しいバージョンはありません.")});
    }
}

// An update that the updater would refuse is not offered: without the release key, or without an
// installed release that the key verifies, the start says once why no update can be installed, a
// click on the version every time, and the next start nothing until a newer build is listed.
TEST_F(UpdateCheckTest, AnUpdateTheUpdaterWouldRefuseIsToldOnceAndNotOffered) {
    SigningKey releaseKey;
    SigningKey stranger;
    const QString noKey =
        QStringLiteral("新しいバージョンがありますが、更新を確かめるための鍵が設定されていないため、更新できません。");
    const QString unverified = QStringLiteral("新しいバージョンがありますが、インストールされているバージョンの情報が"
                                              "正規のものと確かめられないため、更新できません。");
    struct Case {
        const char* what;
        std::function<void()> install;
        QString message;
    } cases[] = {
        {"no key", [] {}, noKey},
        {"no signed release installed",
         [&] {
             WriteAll(Etc("config.ini"), ReadAll(Etc("config.ini")) +
                                             "UPDATE_PUBLIC_KEY=" + releaseKey.publicKeyBase64() + "\r\n");
         },
         unverified},
        {"a release signed with another key",
         [&] {
             InstallSignedRelease274(stranger);
             WriteAll(Etc("config.ini"), "[SERVICES]\r\nMAKER_SERVER=" + MakerServer() +
                                             "\r\nUPDATE_PUBLIC_KEY=" + releaseKey.publicKeyBase64() + "\r\n");
         },
         unverified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteEtc("config.ini", "[SERVICES]\r\nMAKER_SERVER=" + MakerServer() + "\r\n");
        c.install();
        ServeList("275\r\n.\\Quorvel\r\n");
        messages.clear();

        StartAndSettle();
        EXPECT_EQ(messages, QStringList{c.message});
        form->lblVerClick();
        EXPECT_EQ(messages, (QStringList{c.message, c.message}));
        CloseAndEnd();
        messages.clear();

        StartAndSettle();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        CloseAndEnd();
        ServeList("276\r\n.\\Quorvel\r\n");

        StartAndSettle();
        EXPECT_EQ(messages, QStringList{c.message});
        CloseAndEnd();
    }
}

TEST_F(UpdateCheckTest, TheNoticeComesOnceAfterAnUpdate) {
    ServeList("274\r\n");
    WriteEtc("bloglist.dat", "");
    std::string ini = "[CONFIG]\r\nVER=273\r\n";
    WriteAll(Etc("config.ini"), ini);
    TfrmUpdateDLg dialog;
    frmUpdateDLg = &dialog;
    int shown = 0;
    auto closeWhenShown = [&] {
        if (dialog.isVisible()) {
            ++shown;
            dialog.bOKClick();
        }
    };
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, closeWhenShown);
    watcher.start(5);

    StartAndSettle();
    form->lblVerClick();
    frmUpdateDLg = nullptr;

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Ver(), 274);
}

namespace {

constexpr char kUsageLogPath[] = "/hozon/uselog.php";
constexpr char kListPath[] = "/up/uplist.html";
constexpr char kManifestPath[] = "/up/release.manifest";

// Starts the window with one of the maker's pages held, and notes when the start-up checks have ended
// (the window's own handler of the timer runs them before this one hears of it).
class StartUpCheckAwaitingItsAnswer : public UpdateCheckTest {
  protected:
    void StartWithHeld(const std::string& path, fakes::Reply held) {
        maker.get("maker.localhost", path, std::move(held));
        Start();
        QObject::connect(form->timerSup, &QTimer::timeout, form.get(), [this] { checksEnded = true; });
    }

    bool Arrived(const std::string& path) const { return !maker.requestsTo("maker.localhost", path).empty(); }

    void ShowAndWaitForTheChecks() {
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return checksEnded; }, 120000));
    }

    bool checksEnded = false;
};

class StartUpCheckAwaitingAPage : public StartUpCheckAwaitingItsAnswer,
                                  public ::testing::WithParamInterface<const char*> {};

} // namespace

// The maker's server does not answer: while a start-up check waits, the window takes clicks, and the
// end button gives the request up and closes the window. Nothing is told and no later check starts,
// though the list would offer a newer build over the signed release installed.
TEST_P(StartUpCheckAwaitingAPage, TheEndButtonGivesItUpAndTheWindowCloses) {
    const std::string held = GetParam();
    SigningKey releaseKey;
    InstallSignedRelease274(releaseKey);
    ServeList("275\r\n");
    StartWithHeld(held, fakes::Reply::Held());
    bool clickedWhileWaiting = false;
    OnceWhen(
        form.get(), [&] { return Arrived(held); },
        [&] {
            clickedWhileWaiting = !checksEnded && form->isVisible();
            QTest::mouseClick(form->bEnd, Qt::LeftButton);
        });
    ShowAndWaitForTheChecks();
    maker.release();

    EXPECT_TRUE(clickedWhileWaiting);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(maker.requestsTo("maker.localhost", kListPath).size(), held == kUsageLogPath ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Held, StartUpCheckAwaitingAPage,
                         ::testing::Values(kUsageLogPath, kListPath, kManifestPath),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string path = info.param;
                             return path == kListPath       ? "UpdateList"
                                    : path == kManifestPath ? "SignedRelease"
                                                            : "UsageLog";
                         });

// A click on the version while the silent check awaits the list joins that check, which then tells
// its outcome; no second request is made.
TEST_F(StartUpCheckAwaitingItsAnswer, AClickOnTheVersionWhileTheSilentCheckWaitsTellsItsOutcome) {
    StartWithHeld(kListPath, fakes::Reply::Page("274\r\n").heldUntilRelease());
    OnceWhen(
        form.get(), [&] { return Arrived(kListPath); },
        [&] {
            emit form->lblVer->clicked();
            maker.release();
        });
    ShowAndWaitForTheChecks();

    EXPECT_EQ(messages.join(u'|').toStdString(), "新しいバージョンはありません.");
    EXPECT_EQ(maker.requestsTo("maker.localhost", kListPath).size(), 1u);
}

// The window takes clicks while the silent check awaits the list: a search started then has the
// program's clients to itself and finds its hits, and the check still tells its outcome.
TEST_F(StartUpCheckAwaitingItsAnswer, ASearchStartedWhileTheListIsAwaitedFindsItsHits) {
    fakes::FakeServer videos;
    fakes::DailymotionFake dailymotion(videos, {{{"x1", "clip 1", "about"}}});
    StartWithHeld(kListPath, fakes::Reply::Page("274\r\n").heldUntilRelease());
    form->Services.dailymotion = dailymotion.address();
    ConnectVideoSearches(SearchViewOf(*form));
    form->eMvKWD_D->setText(QStringLiteral("cat"));
    OnceWhen(
        form.get(), [&] { return Arrived(kListPath); },
        [&] {
            QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);
            maker.release();
        });
    ShowAndWaitForTheChecks();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ASSERT_EQ(form->cboMv_D->count(), 1);
    EXPECT_EQ(form->cboMv_D->itemText(0), QStringLiteral("clip 1"));
}

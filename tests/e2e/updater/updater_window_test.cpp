/*
 * End-to-end tests of the updater window. Each test builds the window against a fake update server
 * and the fixture's program folder, then runs it once through Timer1Timer. It then checks the
 * state and message labels, which files the server was asked for, which main program release
 * started and whether release 274 is still on disk as it was. The fixture points the program and
 * runtime folders at the per-test folder through environment variables and shortens the platform
 * clock's pauses a thousandfold; the destructor restores both test settings.
 */
#include "killed_commit.h"
#include "platform/clock.h"
#include "platform/single_instance.h"
#include "updater/updater_window.h"
#include "updater_fixture.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Quits a loop when the watched widget is hidden or closed.
class HideWatcher : public QObject {
public:
    // The filter is installed on the widget itself, so the watcher must not outlive the loop it
    // holds by reference; WaitUntilHidden keeps both on its stack, with the watcher destroyed
    // first.
    HideWatcher(QWidget& widget, QEventLoop& loop) : loop_(loop) { widget.installEventFilter(this); }

protected:
    // Returning false lets the hide or close event still reach the widget, so watching never
    // changes how the window behaves.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

// The environment variables and time scale are process-wide, so every test here depends on this
// constructor and destructor running around it.
class UpdaterWindowTest : public UpdaterFixture {
protected:
    UpdaterWindowTest() {
        ::setenv("QUORVEL_PROGRAM_DIR", folder_.c_str(), 1);
        ::setenv("QUORVEL_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
        // A scale of 0.001 turns a one-second pause in the updater into about a millisecond, which
        // keeps the waits below within their time-outs.
        platform::SetTimeScaleForTests(0.001);
    }
    ~UpdaterWindowTest() override {
        platform::SetTimeScaleForTests(1);
        // Zero is set back after each test, so the hang time-out one test shortens or lengthens
        // does not carry into the next.
        platform::SetHangTimeoutForTests(0);
        ::unsetenv("QUORVEL_PROGRAM_DIR");
        ::unsetenv("QUORVEL_RUNTIME_DIR");
        // Moves the process out of the program folder before the fixture destructor deletes it, so
        // later tests do not run from a removed directory.
        fs::current_path(fs::temp_directory_path());
    }

    // The window as Brevolt makes it, run through its work at once.
    std::unique_ptr<updater::TfrmMain> RunWindow(const std::string& publicKey) {
        // Uses the fixture's server, where PublishRelease275 puts its release.
        return RunWindow(publicKey, updates_.baseAddress());
    }
    // The overload taking a base address serves tests that need a server of their own or an empty
    // address.
    static std::unique_ptr<updater::TfrmMain> RunWindow(const std::string& publicKey, const std::string& base) {
        auto window = std::make_unique<updater::TfrmMain>(base, "./Quorvel", publicKey);
        window->show();
        // Calling the timer slot directly runs the whole update before RunWindow returns, so the
        // labels and files can be checked straight away.
        window->Timer1Timer();
        return window;
    }

    // Returns true only if the widget is hidden by the end of the time-out.
    static bool WaitUntilHidden(QWidget& widget, std::chrono::milliseconds timeout) {
        QEventLoop loop;
        HideWatcher watcher(widget, loop);
        // The loop is the timer's context, so the single shot is dropped with the loop if the
        // widget hides first.
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        // A widget hidden before the filter was installed sends no further Hide event, so exec
        // would sit out the whole time-out; the check skips it.
        if (widget.isVisible())
            loop.exec();
        return !widget.isVisible();
    }
};

} // namespace

// Every case passes a key as the window's argument; the "no public key" case fails although the
// config still holds the maker's key, so the window goes by its argument.
TEST_F(UpdaterWindowTest, AFailureIsShownInWordsAndTheOldProgramStartsAgain) {
    SigningKey stranger;
    struct Case {
        const char* what;
        std::function<void(fakes::UpdateServerFake&)> serve;
        std::string publicKey;
        QString message;
        // Only the swapped-file case fetches files, since only there the fault shows after
        // downloading; every other case must stop at the list and manifest.
        bool filesFetched = false;
    } cases[] = {
        {"no public key", [](fakes::UpdateServerFake& updates) { PublishRelease275(updates); }, "",
         QStringLiteral("更新を確かめるための鍵が設定されていないため、更新できませんでした。")},
        {"a manifest with a bad signature",
         [&](fakes::UpdateServerFake& updates) {
             updates.setList("275\r\n.\\Quorvel\r\n");
             updates.addFile("Quorvel", MainProgram(275));
             // Signed by a key the window was not given, so the manifest fails its check.
             updates.publishRelease(275, [&](const std::string& bytes) { return stranger.sign(bytes); });
         },
         maker_.publicKeyBase64(), QStringLiteral("更新の情報が正規のものと確かめられなかったため、更新しませんでした。")},
        {"a lower release",
         [](fakes::UpdateServerFake& updates) {
             updates.setList("273\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
             updates.addFile("Quorvel", MainProgram(273));
             updates.addFile("Brevolt", "updater 273");
             updates.publishRelease(273);
         },
         maker_.publicKeyBase64(), QStringLiteral("サーバーの更新は今のバージョンより古いため、更新しませんでした。")},
        {"a release without the updater",
         [](fakes::UpdateServerFake& updates) {
             updates.setList("275\r\n.\\etc\\newslist.dat\r\n");
             updates.addFile("etc/newslist.dat", "news 275");
             updates.publishRelease(275);
         },
         maker_.publicKeyBase64(), QStringLiteral("署名された更新に「Quorvel」が含まれていないため、更新しませんでした。")},
        {"a list whose build is not the signed release",
         [](fakes::UpdateServerFake& updates) {
             PublishRelease275(updates);
             // The list is replaced after publishing, so the signed release says 275 while the
             // list says 999.
             updates.setList("999\r\n.\\Quorvel\r\n.\\etc\\newslist.dat\r\n.\\Brevolt\r\n");
         },
         maker_.publicKeyBase64(),
         QStringLiteral("更新の一覧と署名された更新とでバージョンの番号が食い違うため、更新しませんでした。")},
        {"a release naming the update's own file",
         [](fakes::UpdateServerFake& updates) {
             updates.setList("275\r\n.\\Quorvel\r\n.\\Brevolt\r\n.\\update.journal\r\n");
             updates.addFile("Quorvel", MainProgram(275));
             updates.addFile("Brevolt", "updater 275");
             // The release names the journal file the updater uses for its own work.
             updates.addFile("update.journal", "update\nbegun\nnew Quorvel\n");
             updates.publishRelease(275);
         },
         maker_.publicKeyBase64(),
         QStringLiteral("署名された更新が、更新の作業に使う名前の「update.journal」を含むため、更新しませんでした。")},
        {"a file swapped for another signed file",
         [](fakes::UpdateServerFake& updates) {
             PublishRelease275(updates);
             // Quorvel is answered with the bytes of newslist.dat, a file the manifest does sign,
             // but not under that name.
             updates.serveFile("Quorvel", fakes::Reply::Page("news 275"));
         },
         maker_.publicKeyBase64(),
         QStringLiteral("ダウンロードした「Quorvel」が正規のものと違うため、更新しませんでした。"), true},
        {"no update server", [](fakes::UpdateServerFake&) {}, maker_.publicKeyBase64(),
         QStringLiteral("更新サーバーから更新の情報を受け取れなかったため、更新できませんでした。")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server per case keeps one case's list and files from being seen by the next; the last
        // case publishes nothing at all.
        fakes::FakeServer server;
        fakes::UpdateServerFake updates(server, [this](const std::string& bytes) { return maker_.sign(bytes); });
        c.serve(updates);
        // The script appends, so the old file is removed to see only this case's start.
        fs::remove(folder_ / "started.txt");

        auto window = RunWindow(c.publicKey, updates.baseAddress());

        EXPECT_EQ(window->lblState->text(), QStringLiteral("更新できませんでした"));
        EXPECT_EQ(window->lblMessage->text(), c.message);
        EXPECT_EQ(updates.fileRequests().empty(), !c.filesFetched);
        EXPECT_TRUE(window->lblMessage->isVisible());
        // "274\n" means the old program was started exactly once after the failure.
        EXPECT_EQ(StartedReleases(), "274\n");
        ExpectRelease274Untouched();
        EXPECT_TRUE(WaitUntilHidden(*window, 5s));
    }
}

// Holding the main program's lock makes it look as if the program is still running.
TEST_F(UpdaterWindowTest, WhileTheMainProgramHoldsItsLockItStopsAndStartsNothing) {
    PublishRelease275();
    platform::SingleInstance mainProgram("EX_Quorvel");
    ASSERT_TRUE(mainProgram.tryAcquire());
    // A short hang time-out so the wait for the program to end gives up quickly.
    platform::SetHangTimeoutForTests(200);

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_EQ(window->lblMessage->text(),
              QStringLiteral("クオーヴェルが終了しないため、更新を中止しました。"
                             "クオーヴェルを終了してから、もう一度更新してください。"));
    // Nothing is fetched before the program has ended.
    EXPECT_TRUE(server_.requests().empty());
    ExpectRelease274Untouched();
    EXPECT_TRUE(WaitUntilHidden(*window, 5s));
    // A short wait suffices, since nothing should start at all.
    EXPECT_EQ(StartedReleases(300ms), "");
}

// The faster clock of the test shortens the pauses, not the wait for the main program to end.
TEST_F(UpdaterWindowTest, AMainProgramThatEndsAMomentLaterIsUpdated) {
    PublishRelease275();
    auto mainProgram = std::make_unique<platform::SingleInstance>("EX_Quorvel");
    ASSERT_TRUE(mainProgram->tryAcquire());
    // The lock is released from a Qt timer, so it can only be released while the update, running
    // inside RunWindow, processes Qt events.
    QTimer::singleShot(300, [&mainProgram] { mainProgram.reset(); });

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_FALSE(window->lblMessage->isVisible());
    EXPECT_EQ(Read("Quorvel"), MainProgram(275));
    EXPECT_EQ(StartedReleases(), "275\n");
}

TEST_F(UpdaterWindowTest, AFailureStaysUntilTheUserClosesTheWindow) {
    WriteConfig("");
    // The real clock is used so the 200 ms check below is not measured against shortened pauses.
    platform::SetTimeScaleForTests(1);

    auto window = RunWindow("");

    // False means the window was still shown after 200 ms.
    EXPECT_FALSE(WaitUntilHidden(*window, 200ms));
    ASSERT_TRUE(window->bClose->isVisible());
    window->bClose->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UpdaterWindowTest, ASuccessfulUpdateShowsItsFilesAndStartsTheNewProgram) {
    PublishRelease275();

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_FALSE(window->isVisible());
    // The label is left holding the last file handled, the list's last entry, shown without its
    // etc folder.
    EXPECT_EQ(window->lblIngFile->text(), QStringLiteral("newslist.dat"));
    EXPECT_FALSE(window->lblMessage->isVisible());
    EXPECT_EQ(StartedReleases(), "275\n");
    EXPECT_EQ(Read("Quorvel"), MainProgram(275));
}

// Nothing must start the main program from a folder whose lock cannot be used, nor make the user wait
// for a program that may well have ended.
TEST_F(UpdaterWindowTest, AnUnusableLockFileIsToldWithItsReason) {
    PublishRelease275();
    const fs::path notAFile = folder_ / ".EX_Quorvel.lock";
    // A directory in place of the lock file makes the lock unusable.
    fs::create_directory(notAFile);
    // A long hang time-out: the test expects an immediate answer, not a wait on the program.
    platform::SetHangTimeoutForTests(5000);

    auto window = RunWindow(maker_.publicKeyBase64());

    const QString message = window->lblMessage->text();
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("クオーヴェルの多重起動を防ぐロックファイルを使えないため、更新を中止しました。\n")))
        << message.toStdString();
    // The message names the lock's path after its first line.
    EXPECT_TRUE(message.contains(QString::fromStdString(notAFile.string()))) << message.toStdString();
    EXPECT_TRUE(server_.requests().empty());
    ExpectRelease274Untouched();
    EXPECT_EQ(StartedReleases(300ms), "");
}

// An update killed halfway left the new program beside the old data file: the next run puts the old
// release back, says so, and then installs the release whole.
TEST_F(UpdaterWindowTest, AnUpdateCutShortIsUndoneAndToldBeforeTheNextOne) {
    // Step 3 of the killed commit comes after the program is replaced but before the data file is,
    // as the two assertions below confirm.
    const int afterTheProgramIsReplaced = 3;
    ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275Committed(), afterTheProgramIsReplaced));
    ASSERT_EQ(Read("Quorvel"), MainProgram(275));
    ASSERT_EQ(Read("etc/newslist.dat"), "news 274");
    PublishRelease275();

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_EQ(window->lblMessage->text(), QStringLiteral("前回の更新が途中で止まっていたため、更新前のファイルに戻しました。"));
    EXPECT_EQ(StartedReleases(), "275\n");
    EXPECT_EQ(Read("etc/newslist.dat"), "news 275");
    // The journal is gone once the update has finished.
    EXPECT_FALSE(fs::exists(folder_ / "update.journal"));
}

// The installed release again is nothing to do: no file is fetched, the window says so and the
// program starts again as it is.
TEST_F(UpdaterWindowTest, TheInstalledReleaseAgainIsToldAsNothingToDo) {
    // The server offers release 274, the one installed.
    updates_.setList("274\r\n.\\Quorvel\r\n.\\etc\\newslist.dat\r\n.\\Brevolt\r\n");
    updates_.addFile("Quorvel", MainProgram(274));
    updates_.addFile("etc/newslist.dat", "news 274");
    updates_.addFile("Brevolt", "updater 274");
    updates_.publishRelease(274);

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_EQ(window->lblState->text(), QStringLiteral("更新はありませんでした"));
    EXPECT_EQ(window->lblMessage->text(), QStringLiteral("サーバーの更新は今のバージョンと同じため、何も更新しませんでした。"));
    EXPECT_TRUE(updates_.fileRequests().empty());
    EXPECT_EQ(StartedReleases(), "274\n");
    ExpectRelease274Untouched();
}

// A journal that an earlier updater left beside the files recorded nothing to check them by: it is
// not obeyed, the update stops and says so, and the program starts again as it is.
TEST_F(UpdaterWindowTest, AnEarlierUpdatersJournalStopsTheUpdateAndChangesNothing) {
    PublishRelease275();
    // An old program copy and a journal in the earlier form; the test expects both to stay byte
    // for byte as written here.
    Write("Quorvel.previous", MainProgram(273));
    Write("update.journal", "update\nbegun\nold Quorvel\n");

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_TRUE(window->lblMessage->text().startsWith(
        QStringLiteral("前回の更新が途中で止まっていましたが、元に戻すことも最後まで済ませることもできませんでした。")))
        << window->lblMessage->text().toStdString();
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(StartedReleases(), "274\n");
    ExpectRelease274Untouched();
    EXPECT_EQ(Read("Quorvel.previous"), MainProgram(273));
    EXPECT_EQ(Read("update.journal"), "update\nbegun\nold Quorvel\n");
}

// A working folder that cannot be used, with no journal in it, is no update cut short: the window
// names the folder and why, without an alarm about mixed files, and the program starts again.
TEST_F(UpdaterWindowTest, AnUnusableWorkingFolderIsNamedWithItsReason) {
    PublishRelease275();
    // A plain file where the working folder should be.
    Write(".update-work", "a file");

    auto window = RunWindow(maker_.publicKeyBase64());

    EXPECT_EQ(window->lblMessage->text(),
              QStringLiteral("更新の作業フォルダーを使えないため、更新を中止しました。\n") +
                  QString::fromStdString((folder_ / ".update-work").string()) +
                  QStringLiteral(": フォルダーではありません"));
    EXPECT_TRUE(server_.requests().empty());
    EXPECT_EQ(StartedReleases(), "274\n");
    ExpectRelease274Untouched();
    EXPECT_EQ(Read(".update-work"), "a file");
}

// Started without arguments while the main program runs, Brevolt may not end the update cut short: it
// says so, in place of closing as if nothing waited, and leaves the files and the journal as they are.
TEST_F(UpdaterWindowTest, WithoutArgumentsWhileTheMainProgramRunsTheUpdateCutShortIsToldToWait) {
    // Killed after step 2; this journal lies in .update-work, unlike the earlier form at the
    // folder's root.
    ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275Committed(), 2));
    const std::string quorvel = Read("Quorvel");
    platform::SingleInstance mainProgram("EX_Quorvel");
    ASSERT_TRUE(mainProgram.tryAcquire());

    // An empty base address stands for Brevolt started without arguments.
    auto window = RunWindow(maker_.publicKeyBase64(), "");

    // The window stays shown long enough to be read, yet still closes by itself within five
    // seconds below.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lblState->text(), QStringLiteral("前回の更新の後始末ができませんでした"));
    EXPECT_EQ(
        window->lblMessage->text(),
        QStringLiteral("クオーヴェルが起動しているため、前回の途中で止まった更新を片付けられませんでした。"
                       "クオーヴェルを終了してから、もう一度アップデートプログラムを起動してください。"));
    EXPECT_TRUE(fs::exists(folder_ / ".update-work" / "journal"));
    EXPECT_EQ(Read("Quorvel"), quorvel);
    EXPECT_TRUE(WaitUntilHidden(*window, 5s));
    EXPECT_EQ(StartedReleases(300ms), "");
}

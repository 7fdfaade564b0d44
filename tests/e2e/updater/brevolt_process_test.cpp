#include "platform/single_instance.h"
#include "updater_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class BrevoltProcessTest : public UpdaterFixture {
protected:
    BrevoltProcessTest() { ::setenv("QUORVEL_PROGRAM_DIR", folder_.c_str(), 1); }
    ~BrevoltProcessTest() override {
        ::unsetenv("QUORVEL_RUNTIME_DIR");
        ::unsetenv("QUORVEL_PROGRAM_DIR");
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVEL_PROGRAM_DIR"), QString::fromStdString(folder_.string()));
        environment.insert(QStringLiteral("QUORVEL_RUNTIME_DIR"), QString::fromStdString(RuntimeFolder().string()));
        environment.insert(QStringLiteral("QUORVEL_TIME_SCALE"), QStringLiteral("0.001"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (hangTimeoutMs_ > 0)
            environment.insert(QStringLiteral("QUORVEL_HANG_TIMEOUT_MS"), QString::number(hangTimeoutMs_));
        return environment;
    }

    fs::path RuntimeFolder() const { return folder_ / "run"; }

    // The wait for the main program's lock, when a test of that wait shortens it.
    int hangTimeoutMs_ = 0;

    // Runs Brevolt to its end; false when it did not end within the time-out.
    bool RunBrevolt(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral(BREVOLT_PATH), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    }

    bool RunBrevolt() { return RunBrevolt({QString::fromStdString(updates_.baseAddress()), QStringLiteral("./Quorvel")}); }

    // Runs a copy of Brevolt that lies in the program folder, as installed, which knows that folder
    // only from its own file; false when it did not end within the time-out.
    bool RunInstalledBrevolt() {
        fs::copy_file(BREVOLT_PATH, folder_ / "Brevolt");
        QProcessEnvironment environment = Environment();
        environment.remove(QStringLiteral("QUORVEL_PROGRAM_DIR"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString((folder_ / "Brevolt").string()),
                      {QString::fromStdString(updates_.baseAddress()), QStringLiteral("./Quorvel")});
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    }
};

} // namespace

TEST_F(BrevoltProcessTest, InstallsTheReleaseAndStartsItsMainProgram) {
    PublishRelease275();

    ASSERT_TRUE(RunBrevolt());

    EXPECT_EQ(StartedReleases(), "275\n");
    EXPECT_EQ(Read("etc/newslist.dat"), "news 275");
    EXPECT_EQ(Read("release.manifest").rfind("release 275\n", 0), 0u);
}

// Every release replaces Brevolt too, its own running file among them: the program folder stays the
// one it started in, and the new main program is started.
TEST_F(BrevoltProcessTest, AnUpdaterThatReplacesItselfStartsTheNewMainProgram) {
    PublishRelease275();

    ASSERT_TRUE(RunInstalledBrevolt());

    EXPECT_EQ(StartedReleases(), "275\n");
    EXPECT_EQ(Read("Brevolt"), "updater 275");
    EXPECT_EQ(Read("release.manifest").rfind("release 275\n", 0), 0u);
    EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
}

TEST_F(BrevoltProcessTest, AFailedUpdateStartsTheOldProgramAgain) {
    updates_.setList("275\r\n.\\Quorvel\r\n");
    updates_.addFile("Quorvel", MainProgram(275));
    updates_.publishRelease(275, [](const std::string&) { return std::string(64, 'x'); });

    ASSERT_TRUE(RunBrevolt());

    EXPECT_EQ(StartedReleases(), "274\n");
    ExpectRelease274Untouched();
    EXPECT_TRUE(server_.requestsTo("update.localhost", "/up/Quorvel").empty());
}

TEST_F(BrevoltProcessTest, WithoutAPublicKeyNothingIsFetchedAndTheOldProgramStartsAgain) {
    PublishRelease275();
    WriteConfig("");

    ASSERT_TRUE(RunBrevolt());

    EXPECT_EQ(StartedReleases(), "274\n");
    EXPECT_TRUE(server_.requests().empty());
    ExpectRelease274Untouched();
}

TEST_F(BrevoltProcessTest, NothingIsReplacedOrStartedWhileTheMainProgramHoldsItsLock) {
    PublishRelease275();
    ::setenv("QUORVEL_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
    platform::SingleInstance mainProgram("EX_Quorvel");
    ASSERT_TRUE(mainProgram.tryAcquire());
    hangTimeoutMs_ = 200;

    ASSERT_TRUE(RunBrevolt());

    EXPECT_TRUE(server_.requests().empty());
    ExpectRelease274Untouched();
    EXPECT_EQ(StartedReleases(300ms), "");
}

TEST_F(BrevoltProcessTest, WithoutAnHttpAddressItEndsAtOnceAndFetchesNothing) {
    PublishRelease275();
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("ftp://update.localhost/up/"),
                                                                    QStringLiteral("./Quorvel")}}) {
        ASSERT_TRUE(RunBrevolt(arguments));
        EXPECT_TRUE(server_.requests().empty());
    }
    EXPECT_EQ(StartedReleases(300ms), "");
}

// The main program started while its files are being replaced ends as a second instance does.
TEST_F(BrevoltProcessTest, TheMainProgramCannotStartWhileItsFilesAreReplaced) {
    PublishRelease275();
    fakes::Reply held = fakes::Reply::Page("news 275");
    held.hold = true;
    updates_.serveFile("newslist.dat", held);
    ::setenv("QUORVEL_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
    QProcess brevolt;
    brevolt.setProcessEnvironment(Environment());
    brevolt.start(QStringLiteral(BREVOLT_PATH), {QString::fromStdString(updates_.baseAddress()), QStringLiteral("./Quorvel")});
    // The list, the manifest, its signature, the two programs and then the held data file.
    ASSERT_TRUE(server_.waitForRequests(6, 30s));

    platform::SingleInstance mainProgram("EX_Quorvel");
    EXPECT_FALSE(mainProgram.tryAcquire());
    EXPECT_EQ(mainProgram.unavailableReason(), "");

    server_.release();
    ASSERT_TRUE(brevolt.waitForFinished(30000));
    EXPECT_EQ(StartedReleases(), "275\n");
    EXPECT_EQ(Read("etc/newslist.dat"), "news 275");
}

// Started without arguments, Brevolt installs nothing and starts nothing, but an update cut short is
// still finished or undone, as the commit left it.
TEST_F(BrevoltProcessTest, WithoutArgumentsItFinishesOrUndoesAnInterruptedUpdate) {
    struct Case {
        const char* what;
        int killedAfterStep;
        int release;
    } cases[] = {
        {"the program replaced, the rest not", 2, 274},
        {"every file in place, the journal committed", 10, 275},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Quorvel", MainProgram(274));
        Write("etc/newslist.dat", "news 274");
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "etc/newslist.dat"});
        ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275Committed(), c.killedAfterStep));
        ASSERT_TRUE(fs::exists(folder_ / ".update-work"));

        ASSERT_TRUE(RunBrevolt({}));

        EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
        EXPECT_EQ(Read("Quorvel"), MainProgram(c.release));
        EXPECT_EQ(Read("etc/newslist.dat"), "news " + std::to_string(c.release));
        EXPECT_EQ(Read("release.manifest").rfind("release " + std::to_string(c.release) + "\n", 0), 0u);
    }
    EXPECT_EQ(StartedReleases(300ms), "");
}

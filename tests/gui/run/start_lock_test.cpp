/*
 * Tests how the program starts against the single-instance lock. The first test puts a folder
 * where the lock file goes, and the start is refused with a message. The second makes the socket
 * folder unusable, and the program still starts and only warns. The third lets another instance
 * hold the lock, and the start ends quietly. WarningsDuring collects the Qt warnings raised while
 * a step runs by pointing a mutex-guarded global at a local list. It then installs a capture-less
 * handler that appends to that list.
 */
#include "tests/gui/main_fixture.h"

#include "app/application_forms.h"
#include "platform/single_instance.h"

#include <functional>
#include <mutex>

namespace {

// Guards warningsSeen, because the handler can be called on any thread that logs.
std::mutex warningsMutex;
// Points at the current WarningsDuring call's list, and is null otherwise, so warnings outside a
// call are dropped.
QStringList* warningsSeen = nullptr;

// The warnings the program writes to its error output while the step runs.
QStringList WarningsDuring(const std::function<void()>& step) {
    QStringList warnings;
    {
        const std::lock_guard lock(warningsMutex);
        warningsSeen = &warnings;
    }
    // The lambda captures nothing so that it converts to the plain function pointer
    // QtMessageHandler needs; this is why the list is reached through a global.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            const std::lock_guard lock(warningsMutex);
            if (type == QtWarningMsg && warningsSeen)
                *warningsSeen << text;
        });
    step();
    // The previous handler is put back before the pointer is cleared under the lock, so no later
    // warning can write into the local list after it is returned.
    qInstallMessageHandler(previous);
    const std::lock_guard lock(warningsMutex);
    warningsSeen = nullptr;
    return warnings;
}

class StartLock : public MainWindowFixture {
  protected:
    // Two tests set QUORVEL_RUNTIME_DIR with setenv; unsetting it here keeps it from reaching
    // later tests.
    void TearDown() override {
        unsetenv("QUORVEL_RUNTIME_DIR");
        MainWindowFixture::TearDown();
    }
};

} // namespace

TEST_F(StartLock, UnusableLockFileIsToldWithItsReasonAndNothingStarts) {
    // A folder where the lock file should be: the lock cannot be taken.
    const std::filesystem::path lockFile = program / ".EX_QuorvelLockTest.lock";
    // A directory at the lock file's path makes taking the lock fail for a reason the message must
    // name.
    std::filesystem::create_directory(lockFile);
    platform::SingleInstance instance("EX_QuorvelLockTest");

    EXPECT_EQ(StartApplication(instance), StartOutcome::LockUnavailable);

    // Exactly one message is shown, and it must name both the lock file's path and why it cannot
    // be used.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("ロックファイル")))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QString::fromStdString(lockFile.string())));
    EXPECT_TRUE(messages.front().contains(QStringLiteral("ファイルではなくフォルダーです")))
        << messages.front().toStdString();
    EXPECT_EQ(frmMain, nullptr);
    // The failed start leaves the lock unheld and creates no main window.
    EXPECT_FALSE(instance.isHeld());
}

// The socket folder holds only the way to raise the first window: without it Quorvel starts, says on
// its error output which socket it cannot use, and a second start on the same data still ends.
TEST_F(StartLock, AnUnusableSocketFolderCostsOnlyTheRaiseRequest) {
    // A plain file where the runtime folder should be, so the socket cannot be made in it.
    WriteAll(config / "runtime", "not a folder");
    setenv("QUORVEL_RUNTIME_DIR", (config / "runtime").c_str(), 1);
    platform::SingleInstance instance("EX_QuorvelLockTest");
    // The start runs inside WarningsDuring so that its socket warning is collected.
    const QStringList warnings = WarningsDuring([&] { EXPECT_EQ(StartApplication(instance), StartOutcome::Started); });
    platform::SingleInstance second("EX_QuorvelLockTest");

    // The first instance still holds the lock, so the second start ends even though no raise
    // request can reach the first.
    EXPECT_EQ(StartApplication(second), StartOutcome::AnotherInstanceRuns);

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    const QStringList aboutTheSocket =
        warnings.filter(QString::fromStdString((config / "runtime").string() + "/EX_QuorvelLockTest-"));
    ASSERT_EQ(aboutTheSocket.size(), 1) << warnings.join(u'|').toStdString();
    EXPECT_TRUE(aboutTheSocket[0].contains(QString::fromStdString(instance.raiseUnavailableReason())))
        << aboutTheSocket[0].toStdString();
    // The first start created the forms, so they are destroyed here.
    DestroyAllForms();
}

TEST_F(StartLock, AnotherHolderIsNoFailureAndShowsNothing) {
    TempFolder runtime;
    setenv("QUORVEL_RUNTIME_DIR", runtime.path().c_str(), 1);
    platform::SingleInstance holder("EX_QuorvelLockTest");
    // The holder takes the lock first, so the second instance finds it taken.
    ASSERT_TRUE(holder.tryAcquire());
    platform::SingleInstance second("EX_QuorvelLockTest");

    EXPECT_EQ(StartApplication(second), StartOutcome::AnotherInstanceRuns);

    EXPECT_TRUE(messages.isEmpty());
    // A lock held by another instance leaves no reason for failure, unlike the folder case above.
    EXPECT_EQ(second.unavailableReason(), "");
    EXPECT_EQ(frmMain, nullptr);
}

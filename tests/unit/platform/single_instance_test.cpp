#include "platform/single_instance.h"

#include "temp_folder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::SingleInstance;

namespace {

constexpr const char* kHolderVariable = "QUORVEL_TEST_HOLD_NAME";

// Pumps events until the condition holds; the limit only keeps a broken test from hanging.
bool PumpUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Skips the test framework's own lines until the expected one.
bool ReadLineFrom(QProcess& process, const QByteArray& expected) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == expected)
                return true;
        }
        process.waitForReadyRead(100);
    }
    return false;
}

// True when nobody holds the name: a quiet acquirer takes it at once (and lets it go).
bool IsFree(const std::string& name) {
    SingleInstance probe(name);
    return probe.acquireWithin(0ms);
}

// A later instance is refused, and its raise request reaches the holder exactly once.
void ExpectRaiseReaches(SingleInstance& holder, const std::string& name) {
    int raised = 0;
    auto connection = QObject::connect(&holder, &SingleInstance::raiseRequested, [&raised] { ++raised; });
    SingleInstance late(name);
    EXPECT_FALSE(late.tryAcquire());
    EXPECT_FALSE(late.isHeld());
    EXPECT_TRUE(PumpUntil([&raised] { return raised >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
    QObject::disconnect(connection);
}

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("QUORVEL_RUNTIME_DIR", folder.path().c_str(), 1);
        ::setenv("QUORVEL_PROGRAM_DIR", program.path().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QUORVEL_RUNTIME_DIR");
        ::unsetenv("QUORVEL_PROGRAM_DIR");
    }

    // This test program again, running only the holder below.
    void StartHolder(QProcess& holder, const QString& name) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kHolderVariable), name);
        environment.insert(QStringLiteral("QUORVEL_PROGRAM_DIR"), QString::fromStdString(program.path().string()));
        holder.setProcessEnvironment(environment);
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=SingleInstanceHolder.HoldsUntilKilled")});
        ASSERT_TRUE(holder.waitForStarted());
        ASSERT_TRUE(ReadLineFrom(holder, "held"));
    }

    TempFolder folder;
    TempFolder program;
};

} // namespace

// Runs only as the child of the tests below: holds the name and reports raise requests.
TEST(SingleInstanceHolder, HoldsUntilKilled) {
    const char* name = std::getenv(kHolderVariable);
    if (!name)
        GTEST_SKIP() << "helper of the cross-process tests";
    SingleInstance instance(name);
    ASSERT_TRUE(instance.tryAcquire());
    QObject::connect(&instance, &SingleInstance::raiseRequested, [] {
        std::printf("raised\n");
        std::fflush(stdout);
    });
    std::printf("held\n");
    std::fflush(stdout);
    PumpUntil([] { return false; });
}

TEST_F(SingleInstanceTest, SecondAcquisitionFailsAndAsksTheFirstToRaise) {
    SingleInstance first("EX_Quorvel");
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.isHeld());
    ExpectRaiseReaches(first, "EX_Quorvel");

    SingleInstance other("EX_Brevolt");
    EXPECT_TRUE(other.tryAcquire());
    EXPECT_TRUE(first.isHeld());
}

TEST_F(SingleInstanceTest, ReleasedOnDestruction) {
    auto first = std::make_unique<SingleInstance>("EX_Quorvel");
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_FALSE(IsFree("EX_Quorvel"));
    first.reset();
    EXPECT_TRUE(IsFree("EX_Quorvel"));

    SingleInstance second("EX_Quorvel");
    ASSERT_TRUE(second.tryAcquire());
    ExpectRaiseReaches(second, "EX_Quorvel");
}

TEST_F(SingleInstanceTest, OtherProcessIsAskedToRaiseAndItsLockIsFreedWhenItDies) {
    QProcess holder;
    StartHolder(holder, QStringLiteral("EX_Quorvel"));

    SingleInstance second("EX_Quorvel");
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(ReadLineFrom(holder, "raised"));
    EXPECT_FALSE(IsFree("EX_Quorvel"));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_TRUE(IsFree("EX_Quorvel"));

    // The dead holder's socket file is replaced, so raise requests reach the new holder.
    ASSERT_TRUE(second.tryAcquire());
    ExpectRaiseReaches(second, "EX_Quorvel");
}

TEST_F(SingleInstanceTest, ProgramsStartedByTheHolderDoNotInheritTheLock) {
    auto first = std::make_unique<SingleInstance>("EX_Quorvel");
    ASSERT_TRUE(first->tryAcquire());
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(child.waitForStarted());
    first.reset();
    EXPECT_TRUE(IsFree("EX_Quorvel"));
    child.kill();
    child.waitForFinished();
}

// The updater waits for the main program to end and keeps its name while it replaces its files,
// without asking it to come to the front.
TEST_F(SingleInstanceTest, AWaitingAcquirerTakesTheNameOnceTheHolderEndsAndAsksNothing) {
    QProcess holder;
    StartHolder(holder, QStringLiteral("EX_Quorvel"));
    SingleInstance waiter("EX_Quorvel");
    EXPECT_FALSE(waiter.acquireWithin(50ms));
    EXPECT_TRUE(waiter.unavailableReason().empty());
    std::thread killer([&holder] {
        std::this_thread::sleep_for(100ms);
        ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    });

    EXPECT_TRUE(waiter.acquireWithin(20s));

    killer.join();
    holder.waitForFinished();
    EXPECT_FALSE(holder.readAllStandardOutput().contains("raised"));
    EXPECT_FALSE(IsFree("EX_Quorvel"));
    ExpectRaiseReaches(waiter, "EX_Quorvel");
}

TEST_F(SingleInstanceTest, AnUnusableLockFileIsToldWithoutWaiting) {
    const fs::path notAFolder = program / "file";
    WriteAll(notAFolder, "");
    ::setenv("QUORVEL_PROGRAM_DIR", notAFolder.c_str(), 1);
    SingleInstance waiter("EX_Quorvel");

    EXPECT_FALSE(waiter.acquireWithin(std::chrono::hours(1)));

    EXPECT_EQ(waiter.unavailableReason(),
              (notAFolder / ".EX_Quorvel.lock").string() + ": 途中にフォルダーでないものがあります");
}

// Without XDG_RUNTIME_DIR the socket folder sits in the shared temporary folder, where another user
// can make it first or open it to everyone: that costs only the raise request. The name is held in
// the program folder all the same, a second start on the same data still ends, and no socket is made
// in, or sought from, a folder that others control.
TEST_F(SingleInstanceTest, AnUnusableSocketFolderCostsOnlyTheRaiseRequest) {
    const fs::path file = folder / "file";
    WriteAll(file, "");
    const fs::path open = folder / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms(0777));
    struct Case {
        fs::path runtime;
        std::string problem;
    } cases[] = {
        {file, "フォルダーではありません"},
        {open, "ほかのユーザーも読み書きできます"},
        {AnotherUsersFolder(folder), "ほかのユーザーのものです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime);
        ::setenv("QUORVEL_RUNTIME_DIR", c.runtime.c_str(), 1);
        SingleInstance first("EX_Quorvel");
        SingleInstance second("EX_Quorvel");

        EXPECT_TRUE(first.tryAcquire());
        EXPECT_FALSE(second.tryAcquire());

        EXPECT_EQ(first.unavailableReason(), "");
        EXPECT_EQ(second.unavailableReason(), "");
        const std::string& told = first.raiseUnavailableReason();
        EXPECT_TRUE(told.starts_with((c.runtime / "EX_Quorvel-").string())) << told;
        EXPECT_TRUE(told.ends_with(".sock (" + c.runtime.string() + ": " + c.problem + ")")) << told;
    }
    EXPECT_TRUE(fs::is_empty(open));
}

TEST_F(SingleInstanceTest, TheSocketIsToldUsableWhenItIs) {
    SingleInstance first("EX_Quorvel");
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_EQ(first.raiseUnavailableReason(), "");
}

// The lock file is never reached through a link someone planted in its place.
TEST_F(SingleInstanceTest, ALinkedLockFileIsRefused) {
    TempFolder elsewhere;
    fs::create_symlink(elsewhere / "planted", program / ".EX_Quorvel.lock");
    SingleInstance throughLink("EX_Quorvel");
    EXPECT_FALSE(throughLink.tryAcquire());
    EXPECT_NE(throughLink.unavailableReason(), "");
    EXPECT_FALSE(fs::exists(elsewhere / "planted"));
}

// The lock is the program folder's: a second session (another runtime folder) on the same folder is a
// second instance, while another program folder runs beside it.
TEST_F(SingleInstanceTest, TheNameIsHeldPerProgramFolderWhateverTheSession) {
    SingleInstance first("EX_Quorvel");
    ASSERT_TRUE(first.tryAcquire());

    TempFolder otherSession;
    ::setenv("QUORVEL_RUNTIME_DIR", otherSession.path().c_str(), 1);
    SingleInstance sameFolder("EX_Quorvel");
    EXPECT_FALSE(sameFolder.tryAcquire());
    EXPECT_EQ(sameFolder.unavailableReason(), "");

    TempFolder otherProgram;
    ::setenv("QUORVEL_PROGRAM_DIR", otherProgram.path().c_str(), 1);
    ::setenv("QUORVEL_RUNTIME_DIR", folder.path().c_str(), 1);
    SingleInstance otherFolder("EX_Quorvel");
    EXPECT_TRUE(otherFolder.tryAcquire());
    ExpectRaiseReaches(otherFolder, "EX_Quorvel");
    ::setenv("QUORVEL_PROGRAM_DIR", program.path().c_str(), 1);
    ExpectRaiseReaches(first, "EX_Quorvel");
}

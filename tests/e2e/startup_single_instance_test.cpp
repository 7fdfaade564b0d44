/*
 * Starts the real program twice as separate processes, each pointed at its own temporary program,
 * config and runtime folders. It checks that a second start exits at once without touching any
 * file while the first keeps running, and that a first start writes browser emulation values into
 * the user hive in the config folder. TearDown kills any process still running, so a failed test
 * leaves none behind.
 */
#include "program_process.h"
#include "tests/unit/platform/temp_folder.h"

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Every file under a folder with its size and modification time, to see that nothing was touched.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Directories get size 0, so for them only the modification time is compared.
        const std::uintmax_t size = entry.is_regular_file() ? entry.file_size() : 0;
        files[entry.path().string()] = {size, entry.last_write_time()};
    }
    return files;
}

class StartUpSingleInstance : public ::testing::Test {
  protected:
    TempFolder program;
    TempFolder config;
    TempFolder runtime;

    void SetUp() override { PrepareProgramFolder(program.path()); }

    void TearDown() override {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                // Waits up to ten seconds for the killed process, so it is gone before the fixture
                // is destroyed.
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    void Start(QProcess& process) {
        StartProgramIn(process, program.path(), config.path(), runtime.path());
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    // The main window's creation makes the four working folders (the lock is taken before it), and its
    // start-up timer's version check writes VER: after that the first instance writes nothing by itself.
    bool WaitUntilWindowCreated() {
        // Polls every 50 ms for up to two minutes, and gives up early if the first process has
        // ended.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::is_directory(program.path() / "preview") && first.state() == QProcess::Running &&
                ReadAll(program.path() / "etc" / "config.ini").find("VER=274") != std::string::npos)
                return true;
            if (first.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }

    QProcess first;
    QProcess second;
};

TEST_F(StartUpSingleInstance, SecondStartEndsAtOnceAndTouchesNoFile) {
    Start(first);
    ASSERT_TRUE(WaitUntilWindowCreated());
    const auto programBefore = Snapshot(program.path());
    const auto configBefore = Snapshot(config.path());

    Start(second);
    // The second start must exit normally, with code 0, within a minute.
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_EQ(first.state(), QProcess::Running);
    // Equal snapshots mean that no file was added, removed, resized or rewritten in either folder.
    EXPECT_EQ(Snapshot(program.path()), programBefore);
    EXPECT_EQ(Snapshot(config.path()), configBefore);
}

TEST_F(StartUpSingleInstance, StartWritesTheEmulationValuesToTheUserHive) {
    Start(first);
    ASSERT_TRUE(WaitUntilWindowCreated());
    // The hive is read as text from the config folder.
    const std::string hive = ReadAll(config / "registry_user.ini");
    EXPECT_NE(hive.find("FEATURE_BROWSER_EMULATION"), std::string::npos) << hive;
    EXPECT_NE(hive.find("FEATURE_DOCUMENT_COMPATIBLE_MODE"), std::string::npos) << hive;
    EXPECT_NE(hive.find("Quorvel.exe=dword:00002af8"), std::string::npos) << hive;
}

} // namespace

#include "program_process.h"
#include "tests/unit/platform/temp_folder.h"

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Words(int count) {
    std::string words;
    for (int i = 1; i <= count; ++i)
        words += "w" + std::to_string(i) + "\r\n";
    return words;
}

struct QuitSignalCase {
    int signalNumber;
    const char* name;
};

// The real program, killed by a signal as a session's end, a service manager or Ctrl-C and Ctrl-\ in
// its terminal would: the files of a normal close must be there afterwards.
class QuitSignal : public ::testing::TestWithParam<QuitSignalCase> {
  protected:
    TempFolder program;
    TempFolder config;
    TempFolder runtime;
    QProcess process;

    void SetUp() override {
        PrepareProgramFolder(program.path());
        // More words than a close keeps: the close cuts them to twenty.
        WriteAll(program / "etc/category.lst", Words(22));
    }

    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    void Start() {
        StartProgramIn(process, program.path(), config.path(), runtime.path());
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    // The main window makes ".\preview" while it is created, after the quit signals are taken.
    bool StartAndWaitForTheMainWindow() {
        QFileSystemWatcher watcher({QString::fromStdString(program.path().string())});
        QEventLoop loop;
        auto check = [&] {
            if (fs::is_directory(program.path() / "preview") || process.state() == QProcess::NotRunning)
                loop.quit();
        };
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, check);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        Start();
        check();
        if (!fs::is_directory(program.path() / "preview") && process.state() != QProcess::NotRunning)
            loop.exec();
        return fs::is_directory(program.path() / "preview") && process.state() == QProcess::Running;
    }
};

TEST_P(QuitSignal, EndsTheProgramAfterTheSavesOfANormalClose) {
    ASSERT_TRUE(StartAndWaitForTheMainWindow());
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    const fs::path etc = program.path() / "etc";
    EXPECT_EQ(ReadAll(etc / "category.lst"), Words(20));
    for (const char* written : {"bloglist.dat", "taccounts.dat", "free1.dat", "free2.dat"})
        EXPECT_TRUE(fs::is_regular_file(etc / written)) << written;
    const std::string ini = ReadAll(etc / "config.ini");
    EXPECT_NE(ini.find("MAKER_SERVER=http://127.0.0.1:9\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("IDINDEX=-1\r\nAUTO=0\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("FREERDM2=0\r\n"), std::string::npos) << ini;
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(QuitSignalCase{SIGTERM, "SIGTERM"},
                                           QuitSignalCase{SIGHUP, "SIGHUP"}, QuitSignalCase{SIGINT, "SIGINT"},
                                           QuitSignalCase{SIGQUIT, "SIGQUIT"}),
                         [](const ::testing::TestParamInfo<QuitSignalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

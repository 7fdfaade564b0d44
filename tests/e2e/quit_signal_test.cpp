#include "running_program.h"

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

// Long enough for the saves and the engine's end on a loaded machine: a box that waits for a person
// never ends, so the bound need not be tight to tell one.
constexpr int kEndBoundMs = 120000;

struct QuitSignalCase {
    int signalNumber;
    const char* name;
};

// The real program, killed by a signal as a session's end, a service manager or Ctrl-C and Ctrl-\ in
// its terminal would: the files of a normal close must be there afterwards.
class QuitSignal : public ::testing::TestWithParam<QuitSignalCase>, protected RunningProgram {
  protected:
    void SetUp() override {
        // More words than a close keeps: the close cuts them to twenty.
        WriteAll(program / "etc/category.lst", Words(22));
    }
};

TEST_P(QuitSignal, EndsTheProgramAfterTheSavesOfANormalClose) {
    ASSERT_TRUE(StartAndWaitForTheMainWindow());
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(process.waitForFinished(kEndBoundMs));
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

// A start that names a data file it keeps unwritten waits in a box for the user. A quit signal then
// ends the box and the program at once, without waiting for anyone, with the saves of a normal close
// and the named file as it was.
class QuitDuringAStartUpBox : public QuitSignal {
  protected:
    // UTF-8, as an editor saves it: named at the start and never written over.
    const std::string keptText = "\xE3\x83\xA1\xE3\x83\xA2 memo\r\n";

    void SetUp() override {
        QuitSignal::SetUp();
        WriteAll(program / "etc/free1.dat", keptText);
    }
};

TEST_P(QuitDuringAStartUpBox, EndsTheProgramPromptlyAfterTheSavesOfANormalClose) {
    ASSERT_TRUE(StartAndWaitForTheMainWindow());
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(process.waitForFinished(kEndBoundMs)) << "still waiting after the quit signal";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    const fs::path etc = program.path() / "etc";
    EXPECT_EQ(ReadAll(etc / "category.lst"), Words(20));
    EXPECT_EQ(ReadAll(etc / "free1.dat"), keptText);
    for (const char* written : {"bloglist.dat", "taccounts.dat", "free2.dat"})
        EXPECT_TRUE(fs::is_regular_file(etc / written)) << written;
    const std::string ini = ReadAll(etc / "config.ini");
    EXPECT_NE(ini.find("IDINDEX=-1\r\nAUTO=0\r\n"), std::string::npos) << ini;
}

// A box before the windows are made (an update journal an earlier version left, which is never
// obeyed): a quit signal ends the box and the program at once, and as nothing was loaded, nothing is
// written.
class QuitBeforeTheWindows : public QuitSignal {
  protected:
    void SetUp() override {
        QuitSignal::SetUp();
        WriteAll(program / "update.journal", "update\nbegun\n");
    }
};

TEST_P(QuitBeforeTheWindows, EndsTheProgramPromptlyWithoutWritingAFile) {
    const std::string config = ReadAll(program / "etc/config.ini");
    // Taken before the box, after the quit signals.
    ASSERT_TRUE(StartAndWaitFor(".EX_Quorvel.lock"));
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(process.waitForFinished(kEndBoundMs)) << "still waiting after the quit signal";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    EXPECT_EQ(ReadAll(program / "etc/category.lst"), Words(22));
    EXPECT_EQ(ReadAll(program / "etc/config.ini"), config);
    EXPECT_FALSE(fs::exists(program / "preview"));
}

const auto kQuitSignals =
    ::testing::Values(QuitSignalCase{SIGTERM, "SIGTERM"}, QuitSignalCase{SIGHUP, "SIGHUP"},
                      QuitSignalCase{SIGINT, "SIGINT"}, QuitSignalCase{SIGQUIT, "SIGQUIT"});

std::string SignalName(const ::testing::TestParamInfo<QuitSignalCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, kQuitSignals, SignalName);
INSTANTIATE_TEST_SUITE_P(Signals, QuitDuringAStartUpBox, kQuitSignals, SignalName);
INSTANTIATE_TEST_SUITE_P(Signals, QuitBeforeTheWindows, kQuitSignals, SignalName);

} // namespace

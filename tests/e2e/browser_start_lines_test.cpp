#include "running_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

struct StartLinesCase {
    const char* name;
    const char* loggingRules;
    bool printed;
};

// The browser engine's start-up report (its graphics set-up and some twenty lines of command-line
// parameters) says nothing a user needs: it is printed only when a logging rule asks for it.
class BrowserStartLines : public ::testing::TestWithParam<StartLinesCase>, protected RunningProgram {};

TEST_P(BrowserStartLines, ArePrintedOnlyWhenALoggingRuleAsksForThem) {
    QProcessEnvironment rules;
    rules.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(GetParam().loggingRules));
    ASSERT_TRUE(StartAndWaitForTheMainWindow(rules, QProcess::SeparateChannels));
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(120000));

    const std::string errors = process.readAllStandardError().toStdString();
    for (const char* line : {"qt.webenginecontext", "Init Parameters:", "browser-subprocess-path"})
        EXPECT_EQ(errors.find(line) != std::string::npos, GetParam().printed) << line << " in:\n" << errors;
}

INSTANTIATE_TEST_SUITE_P(Rules, BrowserStartLines,
                         ::testing::Values(StartLinesCase{"ByDefault", "", false},
                                           StartLinesCase{"AskedFor", "qt.webenginecontext.info=true", true}),
                         [](const ::testing::TestParamInfo<StartLinesCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

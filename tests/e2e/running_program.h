#pragma once
// The real program started on folders of a test's own and watched from outside, as a user's session sees it.

#include "program_process.h"
#include "tests/unit/platform/temp_folder.h"

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

class RunningProgram {
  protected:
    TempFolder program;
    TempFolder config;
    TempFolder runtime;
    QProcess process;

    RunningProgram() { PrepareProgramFolder(program.path()); }

    ~RunningProgram() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    void Start(const QProcessEnvironment& extra = {},
               QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel) {
        StartProgramIn(process, program.path(), config.path(), runtime.path(), extra, errors);
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    // Starts the program and waits until `made` appears in the program folder; true when it did and the
    // program still runs.
    bool StartAndWaitFor(const std::string& made, const QProcessEnvironment& extra = {},
                         QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel) {
        const std::filesystem::path path = program.path() / made;
        const auto exists = [&] { return std::filesystem::exists(std::filesystem::symlink_status(path)); };
        QFileSystemWatcher watcher({QString::fromStdString(program.path().string())});
        QEventLoop loop;
        auto check = [&] {
            if (exists() || process.state() == QProcess::NotRunning)
                loop.quit();
        };
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, check);
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        Start(extra, errors);
        if (!exists() && process.state() != QProcess::NotRunning)
            loop.exec();
        return exists() && process.state() == QProcess::Running;
    }

    // The main window makes ".\preview" while it is created, after the quit signals are taken and after
    // the browser engine started.
    bool StartAndWaitForTheMainWindow(const QProcessEnvironment& extra = {},
                                      QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel) {
        return StartAndWaitFor("preview", extra, errors);
    }
};

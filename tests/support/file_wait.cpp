/*
 * Waits for a file to be written by running a local event loop that a folder and file watcher
 * wakes, with a single-shot timer ending it at the time-out; the result is always re-read after
 * the loop, so a wake-up by either path reports the file's actual state.
 */
#include "tests/support/file_wait.h"

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QTimer>

namespace fs = std::filesystem;

namespace {

bool Written(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored) && fs::file_size(file, ignored) > 0;
}

} // namespace

bool WaitForFile(const fs::path& file, std::chrono::milliseconds timeout) {
    QFileSystemWatcher watcher;
    QEventLoop loop;
    auto check = [&] {
        if (Written(file))
            loop.quit();
        else if (fs::exists(file))
            watcher.addPath(QString::fromStdString(file.string()));
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, check);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, check);
    // The folder is watched before the first check, so a write landing between that check and
    // exec() still wakes the loop.
    watcher.addPath(QString::fromStdString(file.parent_path().string()));
    if (Written(file))
        return true;
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    check();
    loop.exec();
    return Written(file);
}

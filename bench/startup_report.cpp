/*
 * Measures one shown window for the start-up bench: it waits until the window is exposed, stamps
 * the monotonic clock, lets the event loop run for three seconds, reads the resident memory from
 * /proc/self/status and prints both values on one line.
 */
#include "bench/startup_report.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int kRestMs = 3000;

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // VmRSS is given in kB, so 204800 kB reads as 200.0 MB; std::stod skips the spaces after
        // the six-character label, and a missing line gives 0.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void WaitUntilExposed(QWidget& window) {
    // Polls in slices of at most 10 ms until a platform window exists and is exposed; the final
    // pass handles events that the exposure queued.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
}

} // namespace

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The memory is read before the quit, whose closing handlers would otherwise count.
void ReportWhenShown(QApplication& app, QWidget& window) {
    WaitUntilExposed(window);
    const double shownAt = MonotonicSeconds();
    double residentMb = 0;
    QTimer::singleShot(kRestMs, &app, [&residentMb] {
        residentMb = ResidentMb();
        QCoreApplication::quit();
    });
    app.exec();
    std::printf("%.6f %.1f\n", shownAt, residentMb);
    std::fflush(stdout);
}

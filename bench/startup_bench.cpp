// Start-up of Quorvel beside a bare Qt WebEngine window that shows one empty view, side by side in one
// run: each is started as a process of its own, in turns, and reports when its window is shown and its
// resident memory after 3 s at rest. Quorvel runs the same steps as the program's main() over a
// throw-away program folder whose services point at a closed local port.
// Targets: time to the shown main window at most 1.3x the bare window's, main-process memory at most 1.2x.
#include "app/application_forms.h"
#include "app/start_up.h"
#include "mainwindow/main_form.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kPairs = 15;
constexpr int kRestMs = 3000;
constexpr double kTimeTarget = 1.3;
constexpr double kMemoryTarget = 1.2;

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void WaitUntilExposed(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
}

// Prints when the window was shown and the resident memory at the end of the rest, read before the
// quit, whose closing handlers would otherwise count; the parent reads both.
void ReportAndRest(QApplication& app, double shownAt) {
    double residentMb = 0;
    QTimer::singleShot(kRestMs, &app, [&residentMb] {
        residentMb = ResidentMb();
        QCoreApplication::quit();
    });
    app.exec();
    std::printf("%.6f %.1f\n", shownAt, residentMb);
    std::fflush(stdout);
}

void SetUpProgramFolder(const QTemporaryDir& folder) {
    const std::string root = folder.path().toStdString();
    setenv("QUORVEL_PROGRAM_DIR", (root + "/program").c_str(), 1);
    setenv("QUORVEL_CONFIG_DIR", (root + "/config").c_str(), 1);
    setenv("QUORVEL_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    QDir().mkpath(folder.filePath(QStringLiteral("program/etc")));
    std::ofstream(root + "/program/etc/config.ini", std::ios::binary)
        << "[SERVICES]\r\nMAKER_SERVER=http://127.0.0.1:9\r\nWARMUP_PORTAL=https://127.0.0.1:9\r\n";
}

int RunQuorvel(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    platform::SingleInstance instance(app::kInstanceName);
    if (StartApplication(instance) != StartOutcome::Started)
        return 1;
    frmMain->show();
    WaitUntilExposed(*frmMain);
    ReportAndRest(app, MonotonicSeconds());
    DestroyAllForms();
    return 0;
}

int RunBareWindow(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(960, 700);
    view.show();
    WaitUntilExposed(view);
    ReportAndRest(app, MonotonicSeconds());
    return 0;
}

struct Sample {
    double seconds;
    double residentMb;
};

// Starts this program in the given role and reads back its report.
Sample Measure(const char* self, const char* role) {
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const args[] = {const_cast<char*>(self), const_cast<char*>(role), nullptr};
    pid_t child = 0;
    const double started = MonotonicSeconds();
    const int failed = posix_spawn(&child, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (failed != 0)
        throw std::runtime_error("cannot start the measured process");
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double shownAt = 0;
    Sample sample{};
    if (std::sscanf(report.c_str(), "%lf %lf", &shownAt, &sample.residentMb) != 2 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(role) + " did not report");
    sample.seconds = shownAt - started;
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Compare(const char* self) {
    // One program folder for every Quorvel start, as a real installation has; a first pair that is not
    // counted warms the caches of both sides.
    QTemporaryDir folder;
    SetUpProgramFolder(folder);
    Measure(self, "--quorvel");
    Measure(self, "--bare");
    std::vector<double> quorvelSeconds, bareSeconds, quorvelMb, bareMb, timeRatios, memoryRatios;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Sample quorvel = Measure(self, "--quorvel");
        const Sample bare = Measure(self, "--bare");
        quorvelSeconds.push_back(quorvel.seconds);
        bareSeconds.push_back(bare.seconds);
        quorvelMb.push_back(quorvel.residentMb);
        bareMb.push_back(bare.residentMb);
        timeRatios.push_back(quorvel.seconds / bare.seconds);
        memoryRatios.push_back(quorvel.residentMb / bare.residentMb);
    }
    const double timeRatio = Median(timeRatios);
    const double memoryRatio = Median(memoryRatios);
    std::printf("medians of %d pairs, each process from its start:\n", kPairs);
    std::printf("main window shown: Quorvel %.3f s, bare window %.3f s: x%.2f, target x%.1f: %s\n",
                Median(quorvelSeconds), Median(bareSeconds), timeRatio, kTimeTarget,
                timeRatio <= kTimeTarget ? "met" : "MISSED");
    std::printf("resident at rest: Quorvel %.1f MB, bare window %.1f MB: x%.2f, target x%.1f: %s\n",
                Median(quorvelMb), Median(bareMb), memoryRatio, kMemoryTarget,
                memoryRatio <= kMemoryTarget ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu", 0);
    try {
        if (argc > 1 && std::strcmp(argv[1], "--quorvel") == 0)
            return RunQuorvel(argc, argv);
        if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
            return RunBareWindow(argc, argv);
        return Compare("/proc/self/exe");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
}

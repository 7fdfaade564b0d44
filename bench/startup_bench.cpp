// Start-up of Quorvel beside a bare Qt WebEngine window that shows one empty view, side by side in one
// run: each is started as a process of its own, in turns, and reports when its window is shown and its
// resident memory after 3 s at rest. Quorvel runs the same steps as the program's main() over a
// throw-away program folder whose services point at a closed local port; the bare window is a program
// of its own that links Qt WebEngine alone.
// Targets: time to the shown main window at most 1.3x the bare window's, main-process memory at most 1.2x.
#include "app/application_forms.h"
#include "app/start_up.h"
#include "bench/startup_report.h"
#include "mainwindow/main_form.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kPairs = 15;
constexpr double kTimeTarget = 1.3;
constexpr double kMemoryTarget = 1.2;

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
    ReportWhenShown(app, *frmMain);
    DestroyAllForms();
    return 0;
}

struct Sample {
    double seconds;
    double residentMb;
};

// Starts the program args[0] with its arguments and reads back its report.
Sample Measure(const char* const args[]) {
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const double started = MonotonicSeconds();
    const int failed =
        posix_spawn(&child, args[0], &actions, nullptr, const_cast<char* const*>(args), environ);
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
        throw std::runtime_error(std::string(args[0]) + " did not report");
    sample.seconds = shownAt - started;
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Compare() {
    const char* const quorvelArgs[] = {"/proc/self/exe", "--quorvel", nullptr};
    const char* const bareArgs[] = {BARE_WINDOW_PROGRAM, nullptr};
    // One program folder for every Quorvel start, as a real installation has; a first pair that is not
    // counted warms the caches of both sides.
    QTemporaryDir folder;
    SetUpProgramFolder(folder);
    Measure(quorvelArgs);
    Measure(bareArgs);
    std::vector<double> quorvelSeconds, bareSeconds, quorvelMb, bareMb, timeRatios, memoryRatios;
    for (int pair = 0; pair < kPairs; ++pair) {
        const Sample quorvel = Measure(quorvelArgs);
        const Sample bare = Measure(bareArgs);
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
        return Compare();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
}

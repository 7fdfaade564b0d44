// Start-up of Quorvel to a shown main window, and its resident memory at rest: the same steps as the
// program's main() over a throw-away program folder whose services point at a closed local port.
// Targets: shown within 1.5 s of the process start, under 300 MB resident at rest.
#include "mainwindow/main_form.h"
#include "mainwindow/start_up.h"
#include "platform/single_instance.h"
#include "services/application_forms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr double kStartTargetSeconds = 1.5;
constexpr double kMemoryTargetMb = 300;
constexpr int kRestMs = 3000;

// Seconds since the kernel started this process (exec and dynamic linking included).
double SecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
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

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu", 0);
    QTemporaryDir folder;
    SetUpProgramFolder(folder);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    platform::SingleInstance instance(mainwindow::kInstanceName);
    if (StartApplication(instance) != StartOutcome::Started)
        return 1;
    frmMain->show();
    while (!frmMain->windowHandle() || !frmMain->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    const double shownSinceMain = sinceMain.elapsed() / 1000.0;
    const double shownSinceStart = SecondsSinceProcessStart();

    QTimer::singleShot(kRestMs, &app, &QCoreApplication::quit);
    app.exec();
    const double resident = ResidentMb();
    DestroyAllForms();

    std::printf("main window shown: %.3f s after process start (%.3f s after main), target %.1f s: %s\n",
                shownSinceStart, shownSinceMain, kStartTargetSeconds,
                shownSinceStart <= kStartTargetSeconds ? "met" : "MISSED");
    std::printf("resident at rest: %.1f MB, target %.0f MB: %s\n", resident, kMemoryTargetMb,
                resident <= kMemoryTargetMb ? "met" : "MISSED");
    return 0;
}

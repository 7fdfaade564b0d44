#include "platform/program_paths.h"
#include "platform/single_instance.h"
#include "updater/interrupted_update.h"
#include "updater/program_names.h"
#include "updater/updater_settings.h"
#include "updater/updater_window.h"

#include <QApplication>

#include <string>

// Brevolt BASE_ADDRESS PROGRAM: installs the update listed at BASE_ADDRESS, then starts PROGRAM.
// Without an http address it only ends an update that was cut short, when one may be; else it ends
// at once, with no window.
int main(int argc, char* argv[]) {
    const bool installs = argc >= 2 && std::string(argv[1]).find("http") != std::string::npos;
    if (!installs && !updater::InterruptedUpdateMayWait(platform::ProgramFolder()))
        return 0;
    QApplication app(argc, argv);
    platform::SingleInstance instance(updater::kUpdaterInstance);
    if (!instance.tryAcquire())
        return 0;
    QApplication::setApplicationDisplayName(QStringLiteral("クオーヴェルアップデート"));
    // Read once, before the update can replace the file it comes from.
    const std::string publicKey = updater::ReadUpdatePublicKey(platform::ProgramFolder());
    updater::TfrmMain frmMain(installs ? argv[1] : "", installs && argc > 2 ? argv[2] : "", publicKey);
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &frmMain, [&frmMain] {
        frmMain.raise();
        frmMain.activateWindow();
    });
    frmMain.show();
    return app.exec();
}

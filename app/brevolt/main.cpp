#include "platform/program_paths.h"
#include "platform/single_instance.h"
#include "updater/program_names.h"
#include "updater/updater_settings.h"
#include "updater/updater_window.h"

#include <QApplication>

#include <string>

// Brevolt BASE_ADDRESS PROGRAM: installs the update listed at BASE_ADDRESS, then starts PROGRAM.
int main(int argc, char* argv[]) {
    if (argc < 2 || std::string(argv[1]).find("http") == std::string::npos)
        return 0;
    QApplication app(argc, argv);
    platform::SingleInstance instance(updater::kUpdaterInstance);
    if (!instance.tryAcquire())
        return 0;
    QApplication::setApplicationDisplayName(QStringLiteral("クオーヴェルアップデート"));
    // Read once, before the update can replace the file it comes from.
    const std::string publicKey = updater::ReadUpdatePublicKey(platform::ProgramFolder());
    updater::TfrmMain frmMain(argv[1], argc > 2 ? argv[2] : "", publicKey);
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, &frmMain, [&frmMain] {
        frmMain.raise();
        frmMain.activateWindow();
    });
    frmMain.show();
    return app.exec();
}

#include "mainwindow/main_form.h"
#include "mainwindow/start_up.h"
#include "platform/registry.h"
#include "platform/single_instance.h"
#include "services/application_forms.h"

#include <QApplication>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cfenv>

namespace {

// The loop runs with every floating-point exception masked; the caller's setting comes back after.
int RunMessageLoop(QApplication& app) {
    std::fenv_t saved;
    std::feholdexcept(&saved);
    const int result = app.exec();
    std::fesetenv(&saved);
    return result;
}

void BringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SingleInstance instance(mainwindow::kInstanceName);
    if (!instance.tryAcquire())
        return 0;

    platform::Registry registry;
    platform::Registry::SetInstalledBrowserVersion(qWebEngineChromiumVersion());
    intIEMode = mainwindow::ApplyBrowserEmulation(registry);

    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("クオーヴェル Movie"));
    CreateAllForms();
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, frmMain,
                     [] { BringToFront(frmMain); });
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frmMain->show();
    RunMessageLoop(app);
    DestroyAllForms();
    return 0;
}

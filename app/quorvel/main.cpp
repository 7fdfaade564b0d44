#include "app/application_forms.h"
#include "app/start_up.h"
#include "mainwindow/main_form.h"
#include "mainwindow/quit_request.h"
#include "platform/quit_signals.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QSessionManager>

#include <cfenv>
#include <cstdlib>

namespace {

// The loop runs with every floating-point exception masked; the caller's setting comes back after.
int RunMessageLoop(QApplication& app) {
    std::fenv_t saved;
    std::feholdexcept(&saved);
    const int result = app.exec();
    std::fesetenv(&saved);
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    // Taken before the windows exist, so that a quit signal during start-up waits for the loop.
    platform::QuitSignals quitSignals;
    platform::SingleInstance instance(app::kInstanceName);
    const StartOutcome start = StartApplication(instance);
    if (start != StartOutcome::Started)
        return start == StartOutcome::LockUnavailable ? EXIT_FAILURE : EXIT_SUCCESS;
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QuitRequest quitRequest(*frmMain, [] { QCoreApplication::exit(0); });
    QObject::connect(&quitSignals, &platform::QuitSignals::received, &quitRequest, &QuitRequest::Request);
    // The session manager may kill the program right after this request, so it saves and quits now.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &quitRequest, &QuitRequest::Request);
    quitSignals.Listen();
    frmMain->show();
    RunMessageLoop(app);
    DestroyAllForms();
    return 0;
}

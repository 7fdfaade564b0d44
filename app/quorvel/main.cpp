#include "app/application_forms.h"
#include "app/start_up.h"
#include "mainwindow/main_form.h"
#include "mainwindow/quit_request.h"
#include "platform/quit_requested.h"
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

// Leaves every event loop, so that a box or dialog the start shows returns at once.
void QuitDuringStart() {
    platform::SetQuitRequested(true);
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    // Heard from the first moment: a quit while the start shows a box ends the box at once; the start
    // stops at its next step (platform::QuitRequested), or, once the windows are made, they save and end.
    platform::QuitSignals quitSignals;
    const QMetaObject::Connection quitDuringStart =
        QObject::connect(&quitSignals, &platform::QuitSignals::received, &app, &QuitDuringStart);
    quitSignals.Listen();
    platform::SingleInstance instance(app::kInstanceName);
    const StartOutcome start = StartApplication(instance);
    if (start != StartOutcome::Started)
        return start == StartOutcome::LockUnavailable ? EXIT_FAILURE : EXIT_SUCCESS;
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QuitRequest quitRequest(*frmMain, [] { QCoreApplication::exit(0); });
    QObject::disconnect(quitDuringStart);
    QObject::connect(&quitSignals, &platform::QuitSignals::received, &quitRequest, &QuitRequest::Request);
    // The session manager may kill the program right after this request, so it saves and quits now.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &quitRequest, &QuitRequest::Request);
    if (platform::QuitRequested()) {
        quitRequest.Request();
    } else {
        frmMain->show();
        RunMessageLoop(app);
    }
    DestroyAllForms();
    return 0;
}

#include "mainwindow/main_form.h"
#include "mainwindow/start_up.h"
#include "platform/single_instance.h"
#include "services/application_forms.h"

#include <QApplication>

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

    platform::SingleInstance instance(mainwindow::kInstanceName);
    const StartOutcome start = StartApplication(instance);
    if (start != StartOutcome::Started)
        return start == StartOutcome::LockUnavailable ? EXIT_FAILURE : EXIT_SUCCESS;
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frmMain->show();
    RunMessageLoop(app);
    DestroyAllForms();
    return 0;
}

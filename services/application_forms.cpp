/*
 * Starts the program and owns its fifteen global windows. StartApplication takes the
 * single-instance lock, prepares browser emulation and names the application. It then creates
 * every form, wires the main window's buttons, and lets a later start raise the main window.
 * DestroyAllForms undoes CreateAllForms in reverse order.
 */
#include "services/application_forms.h"

#include "mainwindow/file_failures.h"
#include "mainwindow/font_size_form.h"
#include "mainwindow/link_input_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/sub12_form.h"
#include "mainwindow/sub13_form.h"
#include "mainwindow/sub1_form.h"
#include "mainwindow/sub2_form.h"
#include "mainwindow/sub3_form.h"
#include "mainwindow/sub4_form.h"
#include "mainwindow/update_dlg_form.h"
#include "services/blog_engine_buttons.h"
#include "services/date_time_form.h"
#include "services/free_report_source.h"
#include "services/html_form.h"
#include "services/run_start.h"
#include "services/search_main_window.h"
#include "services/sub5_form.h"
#include "services/sub6_form.h"
#include "services/sub7_form.h"
#include "mainwindow/message_box.h"
#include "mainwindow/start_up.h"
#include "platform/registry.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <string>

namespace {

// Allocates the form and stores it in its global pointer; any old value of the pointer is
// overwritten, not deleted.
template <typename Form> void Create(Form*& instance) {
    instance = new Form;
}

// The box says the lock file that prevents a second start cannot be used, followed by the
// platform's reason.
void TellLockUnavailable(const std::string& reason) {
    mainwindow::msgbox::Show(nullptr, {mainwindow::msgbox::Kind::Error, QStringLiteral("クオーヴェル Movie"),
                                       QStringLiteral("多重起動を防ぐロックファイルを使えないため、起動できません。\n") +
                                           QString::fromStdString(reason)});
}

// Clearing the pointer after deletion lets a later null test see the form as gone.
template <typename Form> void Destroy(Form*& instance) {
    delete instance;
    instance = nullptr;
}

} // namespace

// An empty unavailable reason means another instance holds the lock, so no box is shown. Any other
// reason is reported and startup stops.
StartOutcome StartApplication(platform::SingleInstance& instance) {
    if (!instance.tryAcquire()) {
        if (instance.unavailableReason().empty())
            return StartOutcome::AnotherInstanceRuns;
        TellLockUnavailable(instance.unavailableReason());
        return StartOutcome::LockUnavailable;
    }
    platform::Registry registry;
    platform::Registry::SetInstalledBrowserVersion(qWebEngineChromiumVersion());
    // The installed browser version is stored before emulation is applied; the level applied is
    // kept in intIEMode.
    intIEMode = mainwindow::ApplyBrowserEmulation(registry);
    // No display name: Qt would add it to the title of every window and message box.
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    CreateAllForms();
    // The windows made after the main window report what they could not read here, in one box.
    mainwindow::ReportUnreadableFiles(frmMain, frmMain->windowTitle());
    // Raised without restoring a minimised window, as the old bring-to-front did.
    QObject::connect(&instance, &platform::SingleInstance::raiseRequested, frmMain, [] {
        frmMain->raise();
        frmMain->activateWindow();
    });
    return StartOutcome::Started;
}

void CreateAllForms() {
    Create(frmMain);
    Create(frmSUB1);
    Create(frmSub2);
    Create(frmSub3);
    Create(frmSub4);
    Create(frmSub5);
    Create(frmDateTime);
    Create(frmSub6);
    Create(frmSub7);
    Create(frmUpdateDLg);
    Create(frmHTML);
    Create(frmSub12);
    Create(frmFontSize);
    Create(frmLinkInput);
    Create(frmSub13);
    // The main window cannot reach the services' code itself; its buttons are wired to it here.
    run::ConnectRunHandlers(*frmMain);
    ConnectVideoSearches(*frmMain);
    ConnectNewsAndFreeReport(*frmMain);
    ConnectBlogButtons(*frmMain);
}

void DestroyAllForms() {
    // This is the reverse of creation order, so the main window outlives all the others.
    Destroy(frmSub13);
    Destroy(frmLinkInput);
    Destroy(frmFontSize);
    Destroy(frmSub12);
    Destroy(frmHTML);
    Destroy(frmUpdateDLg);
    Destroy(frmSub7);
    Destroy(frmSub6);
    Destroy(frmDateTime);
    Destroy(frmSub5);
    Destroy(frmSub4);
    Destroy(frmSub3);
    Destroy(frmSub2);
    Destroy(frmSUB1);
    Destroy(frmMain);
}

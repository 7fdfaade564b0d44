#include "app/application_forms.h"

#include "accounts/blog_account_dialog.h"
#include "accounts/twitter_account_dialog.h"
#include "app/start_up.h"
#include "appdata/file_failures.h"
#include "blogs/blog_engine_buttons.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_window_views.h"
#include "mainwindow/update_notice_dialog.h"
#include "platform/program_paths.h"
#include "platform/quit_requested.h"
#include "platform/registry.h"
#include "platform/single_instance.h"
#include "run/html_mode_dialog.h"
#include "run/run_start.h"
#include "schedule/bulk_add_dialog.h"
#include "schedule/due_time_picker.h"
#include "schedule/schedule_window.h"
#include "search/search_main_window.h"
#include "snippets/font_size_picker.h"
#include "snippets/image_picker.h"
#include "snippets/link_picker.h"
#include "snippets/snippet_editor.h"
#include "snippets/snippet_list_dialog.h"
#include "sources/free_report_source.h"
#include "sources/shortening_dialog.h"
#include "twitter/pin_browser_window.h"
#include "updater/failure_message.h"
#include "updater/interrupted_update.h"
#include "updater/program_names.h"
#include "updater/running_program.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <string>

namespace {

template <typename Form> void Create(Form*& instance) {
    instance = new Form;
}

const QString kRestartMessage = QStringLiteral(
    "いま動いているクオーヴェルはインストールされているものと違うため、終了します。クオーヴェルをもう一度起動してください。");

void TellLockUnavailable(const std::string& reason) {
    widgets::msgbox::Show(nullptr,
                          {widgets::msgbox::Kind::Error, TfrmMain::Title(),
                           QStringLiteral("多重起動を防ぐロックファイルを使えないため、起動できません。\n") +
                               QString::fromStdString(reason)});
}

// The program runs all the same: only a later start cannot bring its window to the front, so no box
// stops the start.
void TellRaiseUnavailable(const std::string& reason) {
    const QString text = QStringLiteral("ほかの起動からウィンドウを前面に出す要求を受けるソケットを使えません: ") +
                         QString::fromStdString(reason);
    qWarning("%s", qUtf8Printable(text));
}

// Runs holding the single-instance name, which the updater holds while it changes the files. False
// when the program must end: the files changed under it, and it is no longer the installed program.
bool FinishInterruptedUpdate() {
    const updater::InterruptedUpdate outcome = updater::FinishInterruptedUpdate(platform::ProgramFolder());
    if (outcome == updater::InterruptedUpdate::None)
        return true;
    const bool goesOn = outcome == updater::InterruptedUpdate::NotRecovered ||
                        updater::IsRunningProgram(platform::ProgramFolder() / updater::kMainProgramFile);
    const auto kind = outcome == updater::InterruptedUpdate::NotRecovered ? widgets::msgbox::Kind::Error
                                                                           : widgets::msgbox::Kind::Information;
    const QString message = updater::InterruptedUpdateMessage(outcome);
    widgets::msgbox::Show(nullptr, {kind, TfrmMain::Title(), goesOn ? message : message + u'\n' + kRestartMessage});
    return goesOn;
}

template <typename Form> void Destroy(Form*& instance) {
    delete instance;
    instance = nullptr;
}

} // namespace

StartOutcome StartApplication(platform::SingleInstance& instance) {
    if (!instance.tryAcquire()) {
        if (instance.unavailableReason().empty())
            return StartOutcome::AnotherInstanceRuns;
        TellLockUnavailable(instance.unavailableReason());
        return StartOutcome::LockUnavailable;
    }
    if (!instance.raiseUnavailableReason().empty())
        TellRaiseUnavailable(instance.raiseUnavailableReason());
    if (!FinishInterruptedUpdate())
        return StartOutcome::EndedForTheInstalledProgram;
    if (platform::QuitRequested())
        return StartOutcome::QuitBeforeTheWindows;
    platform::Registry registry;
    platform::Registry::SetInstalledBrowserVersion(qWebEngineChromiumVersion());
    intIEMode = app::ApplyBrowserEmulation(registry);
    // No display name: Qt would add it to the title of every window and message box.
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    app::StartBrowserEngine();
    if (platform::QuitRequested())
        return StartOutcome::QuitBeforeTheWindows;
    CreateAllForms();
    // The windows made after the main window report what they could not read here, in one box.
    appdata::ReportUnreadableFiles(frmMain, frmMain->windowTitle());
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
    // The wings see the main window only through their views; its buttons are wired to them here.
    run::ConnectRunHandlers(RunViewOf(*frmMain));
    ConnectVideoSearches(SearchViewOf(*frmMain));
    ConnectNewsAndFreeReport(SourcesViewOf(*frmMain));
    ConnectBlogButtons(BlogButtonsViewOf(*frmMain));
    frmSub4->target = frmMain;
    frmSub5->postedLog = &frmMain->slPostedLog;
}

void DestroyAllForms() {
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

#include "mainwindow/main_form.h"

#include "accounts/account_dialog_wiring.h"
#include "accounts/account_lists.h"
#include "appdata/program_files.h"
#include "browsing/browser_emulation.h"
#include "browsing/browser_routines.h"
#include "mainwindow/secret_key_notice.h"
#include "platform/clock.h"
#include "platform/net/http_client.h"
#include "platform/program_paths.h"
#include "platform/responsive_wait.h"
#include "platform/secret_protector.h"
#include "snippets/snippet_list_dialog.h"
#include "twitter/twitter_settings.h"
#include "twitter/warm_up_request.h"
#include "widgets/clickable_label.h"
#include "widgets/message_box.h"
#include "widgets/page_change_guard.h"
#include "widgets/show_modal.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

TfrmMain* frmMain = nullptr;

namespace {

// The free-space list fills the main window's focused memo with the snippet chosen there.
void ShowFreeSpaceList() {
    if (frmSub4)
        widgets::ShowModal(*frmSub4);
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent), protector(std::make_unique<platform::SecretProtector>()) {
    setObjectName(QStringLiteral("frmMain"));
    BuildLayout();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    CreateHttpClients();
    browser =
        std::make_unique<TBrowserRoutines>(Panel4, TBrowserRoutines::Toolbar{bBack, bGo, eURL, bRef, bStop});
    browser->intIEMode = intIEMode;
    AccountLists::Notices notices{
        [this](const QString& message) { ShowError(message); },
        [this](const QString& message) { WarnUnreadableSecretsOnce(message); },
    };
    accounts = std::make_unique<AccountLists>(AccountLists::Widgets{LvSiteItiran, LvTIDItiran, cboSelectTID},
                                              appdata::files::kEtc, *protector, notices);
    protector->setKeyCreationConsent(
        [this] { return mainwindow::AskToReplaceMissingSecretKey(this, windowTitle(), *protector); });
    ConnectHandlers();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

// No request holds the window: it stays painted and usable while one waits, and the stop button, the
// end button and a quit signal (which all set flgStop) give the request up.
void TfrmMain::CreateHttpClients() {
    IdHTTP1 = std::make_unique<platform::HttpClient>(platform::HttpSettings::MainWindow());
    IdHTTP2 = std::make_unique<platform::HttpClient>(platform::HttpSettings::MainWindow());
    IdHTTP3 = std::make_unique<platform::HttpClient>(platform::HttpSettings::UsageLog());
    IdHTTPTW = std::make_unique<platform::HttpClient>(platform::HttpSettings::MainWindow());
    IdHTTPVer = std::make_unique<platform::HttpClient>(platform::HttpSettings::MainWindow());
    const auto stopRequested = [this] { return browser && browser->flgStop; };
    for (platform::HttpClient* client :
         {IdHTTP1.get(), IdHTTP2.get(), IdHTTP3.get(), IdHTTPTW.get(), IdHTTPVer.get()})
        client->setWaitHook(platform::ProcessEventsWhileWaiting(stopRequested));
}

void TfrmMain::ConnectHandlers() {
    new PageChangeGuard(PageControl1, [this] { return PageControl1Changing(); });
    // A run's entry is about the hit of the source page it began with.
    new PageChangeGuard(PageControl2, [this] { return !activity.Runs(WindowActivity::Kind::Run); });
    connect(bEnd, &QPushButton::clicked, this, &TfrmMain::bEndClick);
    connect(timerSup, &QTimer::timeout, this, &TfrmMain::timerSupTimer);
    connect(lblVer, &ClickableLabel::clicked, this, &TfrmMain::lblVerClick);
    connect(bDelete, &QPushButton::clicked, this, [this] { accounts->bDeleteClick(); });
    connect(bBDel, &QPushButton::clicked, this, [this] { accounts->bBDelClick(); });
    ConnectAccountDialogs({bAdd, bEdit, bBAdd, bBEdit, LvSiteItiran, LvTIDItiran}, *accounts);
    connect(bSansyo1, &QPushButton::clicked, this, [this] { bSansyoClick(memFree1, ShowFreeSpaceList); });
    connect(bSansyo2, &QPushButton::clicked, this, [this] { bSansyoClick(memFree2, ShowFreeSpaceList); });
}

void TfrmMain::FormCreate() {
    QDir::setCurrent(QString::fromStdString(platform::ProgramFolder().string()));
    appdata::RemoveLeftOverTemporaries();
    Services = appdata::ReadServiceSettings(appdata::files::kConfigIni, *protector);
    SendWarmUpRequest();
    timerSup->stop();
    flgSilentVer = false;
    Dsp_Form();
    accounts->LoadSiteList();
    accounts->Load_TList();
    Read_ini();
    if (mainwindow::SecretKeyUnusable(*protector))
        WarnUnreadableSecretsOnce(QStringLiteral("パスワードとトークンを保護する鍵ファイルを使えません。"));
    LoadPostedLog();
    LoadNewsList();
    LockKeptFiles();
    appdata::ReportUnreadableFiles(this, windowTitle());
    timerSup->start(platform::RealMs(1));
}

// Only opens the TLS session early; the page and any failure do not matter.
void TfrmMain::SendWarmUpRequest() {
    warmUp = std::make_unique<WarmUpRequest>(TwitterSettingsFrom(Services).WarmUpAddress(),
                                             platform::HttpSettings::MainWindow());
}

bool TfrmMain::FormCloseQuery() const {
    return bEnd->isEnabled();
}

bool TfrmMain::PageControl1Changing() const {
    return b1->isEnabled();
}

void TfrmMain::bEndClick() {
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // Whatever still waits (a request, a browser wait) is given up, so that the program ends at once.
    browser->flgStop = true;
    emit closed();
}

// The start-up checks wait for the maker's server, up to half a minute when it does not answer: a
// window shown before their tick is painted first, as the tick was meant to follow the show.
void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!timerSup->isActive() || !windowHandle())
        return;
    timerSup->stop();
    windowHandle()->installEventFilter(this);
}

// The window is painted while its exposure is handled, right after this filter; the tick follows.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        timerSup->start();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FormClose() {
    closeRound.Check(appdata::files::kCategoryList, SaveCategoryWords());
}

void TfrmMain::FormDestroy() {
    if (SaveAtEnd())
        closeRound.Report(this, windowTitle(), SecretKeyCause());
}

void TfrmMain::SaveBeforeQuit() {
    FormClose();
    SaveAtEnd();
    closeRound.Log(SecretKeyCause());
}

// Files holding secrets are not saved while no usable key protects them: the key is then their
// failure's cause.
QString TfrmMain::SecretKeyCause() {
    return protector->refusedForKey() ? mainwindow::SecretKeyReason(*protector) : QString();
}

// False when the end's saves already ran.
bool TfrmMain::SaveAtEnd() {
    if (savedAtEnd)
        return false;
    savedAtEnd = true;
    closeRound.Check(accounts->SiteListFile(), accounts->WriteSiteList());
    closeRound.Check(accounts->TwitterListFile(), accounts->WriteTList());
    Save_ini();
    KeepBackChanges();
    return true;
}

void TfrmMain::ShowError(const QString& text) {
    widgets::msgbox::Show(this, {widgets::msgbox::Kind::Error, windowTitle(), text});
}

void TfrmMain::WarnUnreadableSecretsOnce(const QString& text) {
    if (warnedUnreadableSecrets)
        return;
    warnedUnreadableSecrets = true;
    widgets::msgbox::Show(this, {widgets::msgbox::Kind::Warning, windowTitle(),
                                 text + QStringLiteral("\n") + mainwindow::SecretKeyReason(*protector)});
}

#include "updater/updater_window.h"

#include "platform/clock.h"
#include "platform/codepage932.h"
#include "platform/net/http_client.h"
#include "platform/program_paths.h"
#include "platform/single_instance.h"
#include "textutil/toolstd.h"
#include "updater/failure_message.h"
#include "updater/interrupted_update.h"
#include "updater/program_names.h"
#include "updater/update_installer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>

namespace updater {
namespace {

constexpr std::uint32_t kStartDelayMs = 5000;
constexpr std::uint32_t kRestartPauseMs = 3000;
// The main program closes itself before the updater runs; give it this long to let go of its files.
constexpr std::uint32_t kMainProgramExitWaitMs = 30000;
// How long a failure stays on screen unless the user closes the window first.
constexpr std::uint32_t kFailureShownMs = 10000;
constexpr int kWidth = 350;
constexpr int kHeight = 113;

} // namespace

TfrmMain::TfrmMain(std::string baseAddress, std::string programArgument, std::string publicKeyBase64,
                   QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      baseAddress_(std::move(baseAddress)), programArgument_(std::move(programArgument)),
      publicKeyBase64_(std::move(publicKeyBase64)), programFolder_(platform::ProgramFolder()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("クオーヴェルアップデート"));
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    lblState = new QLabel(QStringLiteral("更新中"), this);
    lblState->setObjectName(QStringLiteral("lblState"));
    layout->addWidget(lblState);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    lblIngFile = new QLabel(this);
    lblIngFile->setObjectName(QStringLiteral("lblIngFile"));
    layout->addWidget(lblIngFile);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->hide();
    layout->addWidget(lblMessage);
    bClose = new QPushButton(QStringLiteral("閉じる"), this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->hide();
    connect(bClose, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(bClose, 0, Qt::AlignRight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(platform::RealMs(kStartDelayMs));
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    FormCreate();
    Timer1->start();
}

void TfrmMain::FormCreate() {
    std::filesystem::current_path(programFolder_);
    dsp_form();
}

void TfrmMain::dsp_form() {
    ProgressBar1->setValue(0);
    lblIngFile->clear();
}

void TfrmMain::Timer1Timer() {
    Timer1->stop();
    std::optional<UpdateFailure> failure = main_proc();
    if (baseAddress_.empty()) {
        EndRecovery(failure);
        return;
    }
    if (failure) {
        // The old program is in place: start it again, unless it never closed or could not start.
        if (failure->kind != UpdateFailureKind::MainProgramRunning &&
            failure->kind != UpdateFailureKind::LockUnavailable)
            StartInstalledProgram(programArgument_, programFolder_);
        ShowFailure(*failure);
        return;
    }
    WaitMs(kRestartPauseMs);
    if (!StartCheckedProgram(programArgument_, programFolder_, publicKeyBase64_)) {
        ShowFailure(*FailureOf(UpdateFailureKind::ProgramNotVerified));
        return;
    }
    close();
}

// The main program's name stays held until the files are in place, so that it cannot start from a
// folder being changed; one started meanwhile raises this window instead.
std::optional<UpdateFailure> TfrmMain::main_proc() {
    platform::SingleInstance mainProgram(kMainProgramInstance);
    connect(&mainProgram, &platform::SingleInstance::raiseRequested, this, [this] {
        raise();
        activateWindow();
    });
    // Only ending an update cut short, there is nothing to wait for: a running main program ended it at
    // its own start.
    const std::chrono::milliseconds wait(
        baseAddress_.empty() ? 0 : platform::HangTimeoutMs(kMainProgramExitWaitMs));
    if (!mainProgram.acquireWithin(wait)) {
        if (!mainProgram.unavailableReason().empty())
            return UpdateFailure{
                UpdateFailureKind::LockUnavailable, {}, mainProgram.unavailableReason(), false};
        return *FailureOf(UpdateFailureKind::MainProgramRunning);
    }
    const InterruptedUpdate interrupted = FinishInterruptedUpdate(programFolder_);
    ShowMessage(InterruptedUpdateMessage(interrupted));
    if (interrupted == InterruptedUpdate::NotRecovered)
        return *FailureOf(UpdateFailureKind::InterruptedUpdateNotRecovered);
    if (baseAddress_.empty())
        return std::nullopt;
    platform::HttpClient http(platform::HttpSettings::Updater());
    UpdateInstaller installer({baseAddress_, publicKeyBase64_}, programFolder_, http);
    return installer.Install({
        [this](int lineCount) { ProgressBar1->setRange(0, std::max(0, lineCount - 1)); },
        [this](int lineNumber, const std::string& fileName) {
            lblIngFile->setText(platform::SjisToQString(fileName));
            ProgressBar1->setValue(lineNumber);
            repaint();
        },
    });
}

// Only an update cut short was to be ended: what was said stays to be read; else nothing is shown.
void TfrmMain::EndRecovery(const std::optional<UpdateFailure>& failure) {
    const bool mainProgramRuns = failure && failure->kind == UpdateFailureKind::MainProgramRunning;
    if (failure && !mainProgramRuns) {
        ShowFailure(*failure);
        return;
    }
    // The running main program ended at its own start what it could: what still waits is said.
    if (mainProgramRuns && InterruptedUpdateMayWait(programFolder_))
        ShowMessage(RecoveryWaitsForMainProgramMessage());
    if (lblMessage->isHidden()) {
        close();
        return;
    }
    lblState->setText(mainProgramRuns ? QStringLiteral("前回の更新の後始末ができませんでした")
                                      : QStringLiteral("前回の更新の後始末をしました"));
    ProgressBar1->hide();
    lblIngFile->hide();
    bClose->show();
    QTimer::singleShot(platform::RealMs(kFailureShownMs), this, &QWidget::close);
}

void TfrmMain::ShowFailure(const UpdateFailure& failure) {
    lblState->setText(failure.kind == UpdateFailureKind::NothingToDo
                          ? QStringLiteral("更新はありませんでした")
                          : QStringLiteral("更新できませんでした"));
    ProgressBar1->hide();
    lblIngFile->hide();
    bClose->show();
    ShowMessage(FailureMessage(failure));
    QTimer::singleShot(platform::RealMs(kFailureShownMs), this, &QWidget::close);
}

// Adds a paragraph under what the window said before.
void TfrmMain::ShowMessage(const QString& message) {
    if (message.isEmpty())
        return;
    lblMessage->setText(lblMessage->text().isEmpty() ? message : lblMessage->text() + u'\n' + message);
    lblMessage->show();
    setFixedSize(kWidth, std::max(kHeight, layout()->heightForWidth(kWidth)));
    repaint();
}

} // namespace updater

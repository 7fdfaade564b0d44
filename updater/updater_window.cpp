#include "updater/updater_window.h"

#include "platform/clock.h"
#include "platform/codepage932.h"
#include "platform/http_client.h"
#include "platform/program_paths.h"
#include "platform/single_instance.h"
#include "textutil/toolstd.h"
#include "updater/update_installer.h"
#include "updater/updater_settings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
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
constexpr char kMainProgramInstance[] = "EX_Quorvel";

} // namespace

TfrmMain::TfrmMain(std::string baseAddress, std::string programArgument, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      baseAddress_(std::move(baseAddress)), programArgument_(std::move(programArgument)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("クオーヴェルアップデート"));
    setFixedSize(350, 113);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("更新中"), this));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    lblIngFile = new QLabel(this);
    lblIngFile->setObjectName(QStringLiteral("lblIngFile"));
    layout->addWidget(lblIngFile);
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
    std::filesystem::current_path(platform::ProgramFolder());
    dsp_form();
}

void TfrmMain::dsp_form() {
    ProgressBar1->setValue(0);
    lblIngFile->clear();
}

void TfrmMain::Timer1Timer() {
    Timer1->stop();
    main_proc();
    WaitMs(kRestartPauseMs);
    StartCheckedProgram(programArgument_, platform::ProgramFolder(), ReadUpdatePublicKey(platform::ProgramFolder()));
    close();
}

void TfrmMain::main_proc() {
    platform::WaitUntilFree(kMainProgramInstance, std::chrono::milliseconds(platform::RealMs(kMainProgramExitWaitMs)));
    platform::HttpClient http(platform::HttpSettings::Updater());
    UpdateInstaller installer({baseAddress_, ReadUpdatePublicKey(platform::ProgramFolder())}, platform::ProgramFolder(),
                              http);
    installer.Install({
        [this](int lineCount) { ProgressBar1->setRange(0, std::max(0, lineCount - 1)); },
        [this](int lineNumber, const std::string& fileName) {
            lblIngFile->setText(platform::SjisToQString(fileName));
            ProgressBar1->setValue(lineNumber);
            repaint();
        },
    });
}

} // namespace updater

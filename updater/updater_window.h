#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;
class QTimer;

namespace updater {

// The updater's one window: "更新中", a progress bar and the name of the file being fetched. Five
// seconds after it is created it installs the update, pauses three seconds, starts the main program
// and closes.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    TfrmMain(std::string baseAddress, std::string programArgument, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblIngFile = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1Timer();

private:
    void FormCreate();
    void dsp_form();
    void main_proc();

    std::string baseAddress_;
    std::string programArgument_;
};

} // namespace updater

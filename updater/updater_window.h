#pragma once

#include "updater/update_failure.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace updater {

// The updater's one window: "更新中", a progress bar and the name of the file being fetched. Five
// seconds after it is created it installs the update, pauses three seconds, starts the main program
// and closes. When the update fails it says why, starts the old program again (unless it never
// closed) and stays a few seconds, or until the user closes it. Before it installs, it finishes or
// undoes an update that a crash cut short, and says which. Without a base address it does only
// that, starts nothing, and stays to be read only when it has something to say.
class TfrmMain : public QWidget {
    Q_OBJECT
  public:
    // publicKeyBase64: the release key, read once when the updater started.
    TfrmMain(std::string baseAddress, std::string programArgument, std::string publicKeyBase64,
             QWidget* parent = nullptr);

    QLabel* lblState = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblIngFile = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* bClose = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1Timer();

  private:
    void FormCreate();
    void dsp_form();
    std::optional<UpdateFailure> main_proc();
    void EndRecovery(const std::optional<UpdateFailure>& failure);
    void ShowFailure(const UpdateFailure& failure);
    void ShowMessage(const QString& message);

    std::string baseAddress_;
    std::string programArgument_;
    std::string publicKeyBase64_;
    // Taken when the window is made: the running program's own file, by which the folder is found,
    // moves into the update's working folder while the update replaces it.
    std::filesystem::path programFolder_;
};

} // namespace updater

#include "widgets/show_modal.h"

#include "platform/quit_requested.h"

#include <QDialog>

namespace widgets {
namespace {

int& WaitingDialogs() {
    static int count = 0;
    return count;
}

// Counts a dialog as waiting for as long as its exec() runs, however it ends.
class Waiting {
  public:
    Waiting() { ++WaitingDialogs(); }
    ~Waiting() { --WaitingDialogs(); }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

} // namespace

int ShowModal(QDialog& dialog) {
    // The program is ending on a request from outside: the dialog is not opened, as if cancelled.
    if (platform::QuitRequested())
        return QDialog::Rejected;
    const Waiting waiting;
    return dialog.exec();
}

bool OwnDialogWaiting() {
    return WaitingDialogs() > 0;
}

} // namespace widgets

#include "widgets/close_modal_windows.h"

#include <QApplication>
#include <QDialog>

namespace widgets {

void CloseModalWindows() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->hide();
        // A window that refused to go would be found again and again.
        if (QApplication::activeModalWidget() == modal)
            return;
    }
}

} // namespace widgets

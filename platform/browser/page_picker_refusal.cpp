#include "platform/browser/page_picker_refusal.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QWebEngineView>

namespace platform::browser {

PagePickerRefusal::PagePickerRefusal() {
    // Qt WebEngine 6.4 opens its colour dialog itself, a child of the page's view, with no hook to refuse it.
    QApplication::instance()->installEventFilter(this);
}

bool PagePickerRefusal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QColorDialog*>(watched);
    if (dialog != nullptr && qobject_cast<QWebEngineView*>(dialog->parentWidget()) != nullptr) {
        // Not from inside its show: the dialog is closed once it is fully up, which tells the page no colour.
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    }
    return false;
}

} // namespace platform::browser

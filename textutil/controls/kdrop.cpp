/*
 * Lets files dragged from the desktop be dropped on a chosen control and reports their local
 * paths. The object filters the events of the control's drop surface, which is the viewport for a
 * scroll area, and raises that surface's acceptDrops while it is attached. The value the surface
 * had before is kept and put back on detach, whether on a change of control or in the destructor.
 * Active decides whether file drags are accepted or refused, and in both cases the event is
 * consumed; drags with no local file go on to the control untouched.
 */
#include "textutil/controls/kdrop.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Addresses that are not local files are left out, so a drag of web links alone gives an empty
// list.
QStringList LocalFiles(const QMimeData* mime) {
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

TKAddDrop::TKAddDrop(QObject* parent) : QObject(parent) {}

TKAddDrop::~TKAddDrop() {
    detach();
}

void TKAddDrop::setControl(QWidget* control) {
    if (control == target)
        return;
    detach();
    target = control;
    attach();
}

void TKAddDrop::setActive(bool on) {
    if (on == isActive)
        return;
    isActive = on;
    if (surface)
        surface->setAcceptDrops(isActive || surfaceAcceptedDrops);
}

// Scroll areas take drags on their viewport, not on the frame around it.
QWidget* TKAddDrop::dropSurface() const {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target.data()))
        return area->viewport();
    return target;
}

void TKAddDrop::attach() {
    surface = target ? dropSurface() : nullptr;
    if (!surface)
        return;
    // Read before the surface's setting is raised, so that detach can put the surface's own choice
    // back.
    surfaceAcceptedDrops = surface->acceptDrops();
    surface->installEventFilter(this);
    // The surface takes drops while active, and also while inactive when it took them on its own.
    surface->setAcceptDrops(isActive || surfaceAcceptedDrops);
}

void TKAddDrop::detach() {
    if (surface) {
        surface->removeEventFilter(this);
        surface->setAcceptDrops(surfaceAcceptedDrops);
    }
    surface = nullptr;
}

bool TKAddDrop::eventFilter(QObject* watched, QEvent* e) {
    if (watched != surface)
        return false;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(e);
        // Returning false lets a drag without local files (dragged text, say) reach the control's
        // own handling.
        if (LocalFiles(drag->mimeData()).isEmpty())
            return false;
        // Consumed either way, so an inactive filter also keeps the control from taking the files
        // itself.
        if (isActive)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        const QStringList files = LocalFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        if (!isActive) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The signal names the control that was set, not its viewport.
        emit OnDropFiles(target, files);
        return true;
    }
    default:
        return false;
    }
}

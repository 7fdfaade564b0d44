/*
 * Swallows the events that would change a tab widget's page while a predicate refuses. The guard
 * is a child of the tab widget and watches both it and its tab bar.
 */
#include "widgets/page_change_guard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Mouse presses and the wheel always count; of the keys, only those that step between tabs.
bool ChangesPage(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right ||
               key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }
    default:
        return false;
    }
}

} // namespace

PageChangeGuard::PageChangeGuard(QTabWidget* pages, std::function<bool()> allowChange)
    : QObject(pages), allowChange(std::move(allowChange)) {
    pages->installEventFilter(this);
    pages->tabBar()->installEventFilter(this);
}

bool PageChangeGuard::eventFilter(QObject* watched, QEvent* event) {
    // Other events, and any change the predicate allows, pass on untouched; allowChange is asked
    // on each page-changing event.
    if (!ChangesPage(event) || allowChange())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool onTabBar = qobject_cast<QTabBar*>(watched) != nullptr;
        // On the tab widget itself, a key without Ctrl belongs to the page's own controls (Left in
        // a text box) and passes; on the tab bar each such key is swallowed.
        if (!onTabBar && !(key->modifiers() & Qt::ControlModifier))
            return QObject::eventFilter(watched, event);
    }
    // True drops the event, so the watched widget never sees it.
    return true;
}

/*
 * Gives a line edit that moves the focus through its window's Tab order with Enter and the arrow
 * keys, and that can refuse every printable character but a digit. event claims Up and Down at the
 * ShortcutOverride stage so that keyPressEvent receives them; keyPressEvent then eats Enter, Up
 * and Down and hands the move to MoveFocusInTabOrder, which walks the focus chain. Typed keys and
 * input-method commits both pass the same digits check.
 */
#include "textutil/controls/cbeditex.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Both the main Return key and the keypad Enter key count.
bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A control qualifies when it belongs to the same window, hands the focus to no proxy, accepts Tab
// focus and is enabled and visible.
bool TakesTabFocus(const QWidget* w, const QWidget* window) {
    return w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
           w->isVisible();
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Characters a digits-only box refuses: every printable one but 0 to 9. Control characters
// (Backspace, the clipboard shortcuts) keep their usual meaning.
bool RefusedInNumOnly(const QString& text) {
    // "12" passes, while "1a" is refused for its "a"; a key with empty text (Shift alone, say)
    // passes.
    for (QChar c : text) {
        if (!IsAsciiDigit(c) && c.isPrint())
            return true;
    }
    return false;
}

} // namespace

bool MoveFocusInTabOrder(QWidget* from, bool forward) {
    QWidget* window = from->window();
    // A control that is its own window has no other control to move to.
    if (!window || window == from)
        return false;
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Coming back to the start ends the walk, so a chain with no other candidate cannot loop
        // for ever.
        if (!w || w == from)
            return false;
        if (TakesTabFocus(w, window)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

TCBEditEx::TCBEditEx(QWidget* parent) : QLineEdit(parent) {}

void TCBEditEx::setNumOnly(bool on) {
    NumOnly = on;
    // The hint asks on-screen keyboards for a digit pad; the key filtering below does the
    // refusing.
    setInputMethodHints(on ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

bool TCBEditEx::event(QEvent* e) {
    // Claim the arrows before any shortcut of the window can take them.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Only the directions switched on are claimed; the others stay free for the window's
        // shortcuts.
        if ((key->key() == Qt::Key_Up && UseUp) || (key->key() == Qt::Key_Down && UseDown)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TCBEditEx::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (IsEnterKey(key) || key == Qt::Key_Up || key == Qt::Key_Down) {
        // These keys never reach the text, the dialog's default button or the window.
        e->accept();
        // Enter and Down move forward and Up moves back; with its flag off the key is still eaten
        // and the focus stays.
        if (IsEnterKey(key) && UseEnter)
            MoveFocusInTabOrder(this, true);
        else if (key == Qt::Key_Up && UseUp)
            MoveFocusInTabOrder(this, false);
        else if (key == Qt::Key_Down && UseDown)
            MoveFocusInTabOrder(this, true);
        return;
    }
    // Ctrl and Alt combinations go through so that shortcuts keep working in a digits-only box.
    if (NumOnly && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        RefusedInNumOnly(e->text())) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TCBEditEx::inputMethodEvent(QInputMethodEvent* e) {
    // A composition still being typed is refused as well, since its text is not known to be
    // digits.
    if (NumOnly && (RefusedInNumOnly(e->commitString()) || !e->preeditString().isEmpty())) {
        // Passing an empty event clears whatever composition the box was showing.
        QInputMethodEvent cleared;
        QLineEdit::inputMethodEvent(&cleared);
        e->accept();
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

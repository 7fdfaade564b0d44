/*
 * Tests of TCBEditEx, a line edit in which Enter, Return, Up and Down move the focus through the
 * window's tab order with wrap-around, each key able to be switched off, and whose digits-only
 * mode filters typed and input-method text. EditWindow builds a shown window of such edits so that
 * focus can move, and TypeText sends a key press that carries only text.
 */
#include "textutil/controls/cbeditex.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window of edit boxes in tab order.
struct EditWindow {
    // The window is the parent of every edit, so edits holds raw pointers that die with it.
    QDialog window;
    std::vector<TCBEditEx*> edits;

    explicit EditWindow(int count) {
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < count; ++i) {
            edits.push_back(new TCBEditEx(&window));
            layout->addWidget(edits.back());
        }
        // Shown so that the edits can take focus.
        window.show();
    }

    QWidget* focused() const { return window.focusWidget(); }
};

void TypeText(QWidget* target, const QString& text) {
    // Key code 0 with text only, so the digits-only filter must judge the text and not the key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST(CBEditEx, StartsWithTheKeysOnAndDigitsOff) {
    TCBEditEx edit;
    EXPECT_TRUE(edit.UseUp);
    EXPECT_TRUE(edit.UseDown);
    EXPECT_TRUE(edit.UseEnter);
    EXPECT_FALSE(edit.numOnly());
    EXPECT_EQ(edit.property("RelayGroup").toInt(), 0);
}

// Return on the last edit wraps to the first, Up on the first wraps to the last, and neither key
// inserts text.
TEST(CBEditEx, EnterAndArrowsWalkTheTabOrderWrappingRound) {
    EditWindow w(3);
    w.edits[2]->setFocus();
    QTest::keyClick(w.edits[2], Qt::Key_Return);
    EXPECT_EQ(w.focused(), w.edits[0]);
    QTest::keyClick(w.edits[0], Qt::Key_Up);
    EXPECT_EQ(w.focused(), w.edits[2]);
    QTest::keyClick(w.edits[2], Qt::Key_Down);
    EXPECT_EQ(w.focused(), w.edits[0]);
    QTest::keyClick(w.edits[0], Qt::Key_Enter);
    EXPECT_EQ(w.focused(), w.edits[1]);
    for (TCBEditEx* edit : w.edits)
        EXPECT_EQ(edit->text(), QString());
}

// A disabled edit and one that takes focus only by click are both skipped, whether moving forwards
// or backwards.
TEST(CBEditEx, DisabledAndTabStoplessControlsAreSkipped) {
    EditWindow w(4);
    w.edits[1]->setEnabled(false);
    w.edits[2]->setFocusPolicy(Qt::ClickFocus);
    w.edits[0]->setFocus();
    QTest::keyClick(w.edits[0], Qt::Key_Return);
    EXPECT_EQ(w.focused(), w.edits[3]);
    QTest::keyClick(w.edits[3], Qt::Key_Up);
    EXPECT_EQ(w.focused(), w.edits[0]);
}

// With all three keys off, focus stays put, the default button is not clicked, returnPressed is
// not emitted and the window stays open.
TEST(CBEditEx, SwitchedOffKeysDoNothingAtAll) {
    EditWindow w(2);
    auto* ok = new QPushButton(QStringLiteral("OK"), &w.window);
    ok->setDefault(true);
    w.window.layout()->addWidget(ok);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QSignalSpy returned(w.edits[0], &QLineEdit::returnPressed);
    w.edits[0]->UseEnter = false;
    w.edits[0]->UseUp = false;
    w.edits[0]->UseDown = false;
    w.edits[0]->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(w.edits[0], key);
        EXPECT_EQ(w.focused(), w.edits[0]) << key;
    }
    EXPECT_EQ(w.edits[0]->text(), QString());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(returned.count(), 0);
    EXPECT_TRUE(w.window.isVisible());
}

// A label cannot take focus, so the keys leave it where it is and MoveFocusInTabOrder returns
// false.
TEST(CBEditEx, FocusStaysWhenNoOtherControlCanTakeIt) {
    EditWindow w(1);
    new QLabel(QStringLiteral("label"), &w.window);
    w.edits[0]->setFocus();
    QTest::keyClick(w.edits[0], Qt::Key_Return);
    QTest::keyClick(w.edits[0], Qt::Key_Up);
    EXPECT_EQ(w.focused(), w.edits[0]);
    EXPECT_FALSE(MoveFocusInTabOrder(w.edits[0], true));
}

// Only ASCII digits pass: the full-width digit is refused both as a key and as input-method text,
// Backspace still deletes, and turning the mode off lets letters through again.
TEST(CBEditEx, DigitsOnlyBoxRefusesEverythingButDigitsAndBackspace) {
    EditWindow w(1);
    TCBEditEx* edit = w.edits[0];
    edit->setNumOnly(true);
    edit->setFocus();
    for (const QString& typed : {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral(" "),
                                 QStringLiteral("２"), QStringLiteral("-"), QStringLiteral("9")})
        TypeText(edit, typed);
    EXPECT_EQ(edit->text(), QStringLiteral("19"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));

    QInputMethodEvent fullWidth;
    fullWidth.setCommitString(QStringLiteral("３４"));
    QApplication::sendEvent(edit, &fullWidth);
    QInputMethodEvent ascii;
    ascii.setCommitString(QStringLiteral("34"));
    QApplication::sendEvent(edit, &ascii);
    EXPECT_EQ(edit->text(), QStringLiteral("134"));

    edit->setNumOnly(false);
    TypeText(edit, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("134a"));
}

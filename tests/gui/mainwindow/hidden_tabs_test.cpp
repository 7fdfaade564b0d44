#include "tests/gui/main_fixture.h"

#include <QLineEdit>
#include <QPointF>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

// The hidden pages (news and free reports of the source tabs, the server page of the top-level tabs)
// are shown by the program alone: the keyboard and the wheel pass over them as the mouse does.
namespace {

using MainWindowHiddenTabs = MainWindowFixture;

struct KeyCase {
    const char* what;
    bool topLevel;
    int from;
    bool onTabBar;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

// A turn of the wheel over the tab bar, down (to the next page) or up.
void Wheel(QTabBar* bar, bool down) {
    const QPointF at = bar->tabRect(bar->currentIndex()).center();
    QWheelEvent event(at, bar->mapToGlobal(at), {}, {0, down ? -120 : 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &event);
}

TEST_F(MainWindowHiddenTabs, KeysAndTheWheelPassOverHiddenPages) {
    Start();
    form->show();
    form->activateWindow();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const KeyCase cases[] = {
        {"Ctrl+Tab from the last video page", false, 4, false, Qt::Key_Tab, ctrl, 1},
        {"Ctrl+Shift+Tab from the first video page", false, 1, false, Qt::Key_Backtab, ctrlShift, 4},
        {"Right on the source tab bar at its last visible tab", false, 4, true, Qt::Key_Right, {}, 4},
        {"Left on the source tab bar at its first visible tab", false, 1, true, Qt::Key_Left, {}, 1},
        {"Right on the top-level tab bar at its last visible tab", true, 1, true, Qt::Key_Right, {}, 1},
        {"Ctrl+Tab from the main page", true, 0, false, Qt::Key_Tab, ctrl, 1},
        {"Ctrl+Tab from the account page", true, 1, false, Qt::Key_Tab, ctrl, 0},
    };
    for (const KeyCase& c : cases) {
        QTabWidget* pages = c.topLevel ? form->PageControl1 : form->PageControl2;
        form->PageControl1->setCurrentIndex(c.topLevel ? c.from : 0);
        form->PageControl2->setCurrentIndex(c.topLevel ? 1 : c.from);
        QWidget* target = pages->tabBar();
        if (!c.onTabBar) {
            target = pages->currentWidget();
            target->setFocus();
        }
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(pages->currentIndex(), c.expected) << c.what;
    }

    form->PageControl2->setCurrentIndex(4);
    Wheel(form->PageControl2->tabBar(), true);
    EXPECT_EQ(form->PageControl2->currentIndex(), 4) << "the wheel past the last video page";
    form->PageControl2->setCurrentIndex(1);
    Wheel(form->PageControl2->tabBar(), false);
    EXPECT_EQ(form->PageControl2->currentIndex(), 1) << "the wheel before the first video page";
    Wheel(form->PageControl2->tabBar(), true);
    EXPECT_EQ(form->PageControl2->currentIndex(), 2) << "the wheel to the next video page";

    // The program still shows a hidden page, with its controls usable.
    form->PageControl2->setCurrentIndex(5);
    form->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(form->PageControl2->currentIndex(), 5);
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_TRUE(form->eEbKWD_MZ->isEnabled());
    EXPECT_TRUE(form->eSvNM->isEnabled());
}

} // namespace

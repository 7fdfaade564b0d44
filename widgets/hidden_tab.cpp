/*
 * Hides a tab and disables it, so keyboard and wheel skip it.
 */
#include "widgets/hidden_tab.h"

#include <QTabBar>
#include <QTabWidget>

void HideTab(QTabWidget* pages, int index) {
    pages->setTabVisible(index, false);
    pages->tabBar()->setTabEnabled(index, false);
}

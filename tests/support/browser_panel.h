#pragma once

#include "browsing/browser_routines.h"
#include "textutil/controls/cbeditex.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// The main window's browser side on its own: Panel4 with its tool bar, shown offscreen, and the
// browser routines with a fresh browser in it.
inline void BuildBrowserPanel(std::unique_ptr<QWidget>& panel4, std::unique_ptr<TBrowserRoutines>& routines) {
    panel4 = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(panel4.get());
    TBrowserRoutines::Toolbar toolbar;
    toolbar.bBack = new QToolButton(panel4.get());
    toolbar.bGo = new QToolButton(panel4.get());
    toolbar.eURL = new TCBEditEx(panel4.get());
    toolbar.bRef = new QToolButton(panel4.get());
    toolbar.bStop = new QToolButton(panel4.get());
    column->addWidget(toolbar.eURL);
    panel4->resize(800, 600);
    panel4->show();
    routines = std::make_unique<TBrowserRoutines>(panel4.get(), toolbar);
    routines->ReCreateBrowser(false);
}

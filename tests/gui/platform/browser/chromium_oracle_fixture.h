#pragma once
// The fixture of the differential tests: the main window's browser side, program time 20 times faster.

#include "browsing/browser_routines.h"
#include "platform/clock.h"
#include "tests/support/browser_panel.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// The bare Chromium view each comparison needs is the oracle's own.
class OracleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetTimeScaleForTests(0.05);
        BuildBrowserPanel(panel4, routines);
    }
    void TearDown() override {
        routines.reset();
        panel4.reset();
        platform::SetTimeScaleForTests(0);
    }

    std::unique_ptr<QWidget> panel4;
    std::unique_ptr<TBrowserRoutines> routines;
};

#pragma once

#include "browsing/browser_routines.h"
#include "platform/browser/web_browser.h"
#include "platform/clock.h"
#include "tests/fakes/browser_fake.h"
#include "tests/support/browser_panel.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// The main window's browser side on its own: Panel4 with the tool bar and the routines, pages from
// the browser fake. Program time runs 20 times faster (settling pause: 150 ms; the 60 s watchdog
// keeps its real length).
class BrowserFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetTimeScaleForTests(0.05);
        BuildBrowserPanel(panel4, routines);
    }

    void TearDown() override {
        fake.server().release();
        routines.reset();
        panel4.reset();
        platform::SetTimeScaleForTests(0);
    }

    std::string url(const std::string& host, const std::string& path) const { return fake.url(host, path); }

    // Reads an expression's value in the page's isolated world (the DOM is shared with the page).
    QVariant pageValue(const QString& expression) {
        return routines->WebBrowser1->runIsolatedScript(expression);
    }

    fakes::BrowserFake fake;
    std::unique_ptr<QWidget> panel4;
    std::unique_ptr<TBrowserRoutines> routines;
};

// Processes events until `done` holds or `realMs` have passed; for things that follow a wait by
// themselves (a meta refresh, a sub-resource).
template <typename Condition> bool PumpUntil(Condition done, int realMs = 10000) {
    for (int waited = 0; waited < realMs && !done(); ++waited)
        TBrowserRoutines::PumpOnce();
    return done();
}

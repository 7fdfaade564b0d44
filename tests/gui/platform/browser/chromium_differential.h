#pragma once
// The differential test's fixture: the rows of each table are instantiated where the table is.

#include "chromium_oracle.h"

#include "browsing/browser_routines.h"
#include "platform/clock.h"
#include "tests/support/browser_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The acts of the rows.
inline OracleAct ClickSubmit(const std::string& name, const std::string& tag = "input",
                             const std::string& type = "submit") {
    OracleAct act;
    act.tag = tag;
    act.type = type;
    act.name = name;
    return act;
}

inline OracleAct PressEnterIn(const std::string& field) {
    OracleAct act;
    act.kind = OracleAct::Kind::Enter;
    act.name = field;
    return act;
}

inline OracleAct ClickLinkOfClass(const std::string& className) {
    OracleAct act;
    act.kind = OracleAct::Kind::ClickClass;
    act.tag = "a";
    act.name = className;
    return act;
}

inline OracleAct RunPageScript(const std::string& script) {
    OracleAct act;
    act.kind = OracleAct::Kind::Script;
    act.script = script;
    return act;
}

// The main window's browser side with program time 20 times faster; the bare Chromium view is the
// oracle's own.
class ChromiumDifferential : public ::testing::TestWithParam<OracleRow> {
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

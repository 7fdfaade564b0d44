#include "chromium_oracle.h"

#include "browsing/browser_routines.h"
#include "platform/clock.h"
#include "tests/support/browser_panel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form posting or getting `fields` (and its buttons) to /save.
std::string FormPage(const std::string& formAttributes, const std::string& fields,
                     const std::string& rest = "") {
    return "<html><head><meta charset=\"utf-8\"></head><body><form action=\"/save\" " + formAttributes + ">" +
           fields + "</form>" + rest + "</body></html>";
}

OracleAct ClickSubmit(const std::string& name, const std::string& tag = "input",
                      const std::string& type = "submit") {
    OracleAct act;
    act.tag = tag;
    act.type = type;
    act.name = name;
    return act;
}

OracleAct PressEnterIn(const std::string& field) {
    OracleAct act;
    act.kind = OracleAct::Kind::Enter;
    act.name = field;
    return act;
}

OracleAct RunPageScript(const std::string& script) {
    OracleAct act;
    act.kind = OracleAct::Kind::Script;
    act.script = script;
    return act;
}

const char kTitleField[] = "<input type=\"text\" name=\"title\" value=\"a b\">";
const char kSaveButton[] = "<input type=\"submit\" name=\"save\" value=\"save\">";

std::vector<OracleRow> FormRows() {
    return {
        {"PostByButton", FormPage("method=\"post\"", std::string(kTitleField) + kSaveButton), "utf-8",
         ClickSubmit("save")},
        {"GetByButton", FormPage("method=\"get\"", std::string(kTitleField) + kSaveButton), "utf-8",
         ClickSubmit("save")},
        {"MultipartByButton",
         FormPage("method=\"post\" enctype=\"multipart/form-data\"", std::string(kTitleField) + kSaveButton),
         "utf-8", ClickSubmit("save")},
        {"EnterInAField", FormPage("method=\"post\"", std::string(kTitleField) + kSaveButton), "utf-8",
         PressEnterIn("title")},
        {"ScriptRequestSubmit", FormPage("method=\"post\"", std::string(kTitleField) + kSaveButton), "utf-8",
         RunPageScript("document.forms[0].requestSubmit()")},
        {"FilledField",
         FormPage("method=\"post\"", std::string(kTitleField) + kSaveButton),
         "utf-8",
         ClickSubmit("save"),
         {{"text", "title", "typed"}}},
    };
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

} // namespace

// The act sends what Chromium sends for it: as many requests, each with the same method, address,
// body, type and referrer, and the routine's wait reports the page Chromium shows at the end.
TEST_P(ChromiumDifferential, LayerSendsWhatChromiumSends) {
    ChromiumOracle oracle(GetParam());
    const OracleOutcome chromium = oracle.runInChromium();
    ASSERT_FALSE(chromium.requests.empty()) << "the act sends nothing in Chromium";
    const OracleOutcome layer = oracle.runThroughLayer(*routines);
    EXPECT_EQ(layer.requests, chromium.requests);
    EXPECT_EQ(layer.shownAddress, chromium.shownAddress);
    EXPECT_EQ(layer.shownText, chromium.shownText);
    EXPECT_TRUE(layer.waited);
}

INSTANTIATE_TEST_SUITE_P(Forms, ChromiumDifferential, ::testing::ValuesIn(FormRows()),
                         [](const ::testing::TestParamInfo<OracleRow>& info) { return info.param.name; });

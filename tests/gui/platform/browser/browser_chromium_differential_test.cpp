#include "chromium_differential.h"

#include <gtest/gtest.h>

namespace {

// A form posting or getting `fields` (and its buttons) to /save.
std::string FormPage(const std::string& formAttributes, const std::string& fields,
                     const std::string& rest = "") {
    return "<html><head><meta charset=\"utf-8\"></head><body><form action=\"/save\" " + formAttributes + ">" +
           fields + "</form>" + rest + "</body></html>";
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

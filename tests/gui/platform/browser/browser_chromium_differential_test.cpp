/*
 * Runs each form scenario both in Chromium and through the program's own browser layer, and
 * requires identical outgoing requests and the same final page. FormPage, SaveFormPage and
 * JapanesePage build the pages. ClickSubmit, PressEnterIn and RunPageScript build the OracleAct
 * that triggers the submission. FormRows gathers the rows into a table. INSTANTIATE_TEST_SUITE_P
 * feeds every row to ChromiumDifferential, whose single test first records Chromium's outcome as
 * the reference and then replays the row through the layer and compares.
 */
#include "chromium_oracle.h"
#include "chromium_oracle_fixture.h"

namespace {

// A form posting or getting `fields` (and its buttons) to /save.
std::string FormPage(const std::string& formAttributes, const std::string& fields,
                     const std::string& rest = "") {
    // The form action is /save and the page declares UTF-8. `rest` lands after the form closes, so
    // a second form or a script written there sits outside the first form. Because the parser has
    // already built the form by then, such a script can reach document.forms[0].
    return "<html><head><meta charset=\"utf-8\"></head><body><form action=\"/save\" " + formAttributes + ">" +
           fields + "</form>" + rest + "</body></html>";
}

OracleAct ClickSubmit(const std::string& name, const std::string& tag = "input",
                      const std::string& type = "submit") {
    // Only tag, type and name are set; kind is left at OracleAct's default, unlike the Enter and
    // Script helpers, which set it explicitly.
    OracleAct act;
    act.tag = tag;
    act.type = type;
    act.name = name;
    return act;
}

// The act names the field that receives the key. Any submission it causes comes from the page
// itself, not from a click on a named control.
OracleAct PressEnterIn(const std::string& field) {
    OracleAct act;
    act.kind = OracleAct::Kind::Enter;
    act.name = field;
    return act;
}

// The whole script runs in one act, so its statements share one turn of the page's event loop;
// several rows depend on that to submit twice or race two forms.
OracleAct RunPageScript(const std::string& script) {
    OracleAct act;
    act.kind = OracleAct::Kind::Script;
    act.script = script;
    return act;
}

// The value "a b" holds a space, so each encoding (urlencoded, multipart, text/plain) has to
// render it its own way and the rows compare how.
const std::string kTitleField = "<input type=\"text\" name=\"title\" value=\"a b\">";
// Rows click this button through ClickSubmit("save"), so its name must stay "save".
const std::string kSaveButton = "<input type=\"submit\" name=\"save\" value=\"save\">";

// The title field, `fields` and the save button in a form with `formAttributes`.
std::string SaveFormPage(const std::string& formAttributes, const std::string& fields = "") {
    // Extra fields go between the title and the button, so the button stays last in tree order,
    // which is the order the entry list follows.
    return FormPage(formAttributes, kTitleField + fields + kSaveButton);
}

// A row whose save form is sent by a click on its button.
OracleRow SaveClickRow(std::string name, const std::string& formAttributes, const std::string& fields = "") {
    // The charset given is "utf-8" to match the meta tag FormPage writes.
    return {std::move(name), SaveFormPage(formAttributes, fields), "utf-8", ClickSubmit("save")};
}

// A page in `charset` (its bytes converted from the UTF-8 given) with a form of `formAttributes` holding a
// Japanese title, a value with a character no Japanese set holds, and the save button.
std::string JapanesePage(const std::string& charset, const std::string& formAttributes) {
    // The whole page, meta tag included, is converted to `charset`, so its bytes agree with what
    // it declares. The hidden field's value uses numeric character references, so those characters
    // reach the DOM whatever the page's encoding. The submission then has to encode characters the
    // target set may not hold.
    return fakes::FromUtf8("<html><head><meta charset=\"" + charset +
                               "\"></head><body><form action=\"/save\" " + formAttributes +
                               "><input type=\"text\" name=\"title\" value=\"\u65e5\u672c \uff5e\u301c\">"
                               "<input type=\"hidden\" name=\"mark\" value=\"&#x1F600;&#x2212;&#xA5;\">" +
                               kSaveButton + "</form></body></html>",
                           charset);
}

// Positionally, a row is its name, its page, the page's charset and the act. An optional fifth
// member lists fields filled before the act, as control type, name and text (see FilledField). An
// optional sixth lists extra server answers by method and path, as in the redirect and frame rows.
// Pages built by JapanesePage must pass the same charset as third member, or the compared bytes
// would be read in the wrong set.
std::vector<OracleRow> FormRows() {
    // The rows cover every way a submission starts and the cases where Chromium sends fewer posts
    // than a naive count suggests: double submits, handlers that submit again, removed forms, and
    // made-up events. They also cover controls whose names shadow form properties, pages that
    // rewrite HTMLFormElement and FormData, per-button overrides, controls owned from outside the
    // form, and file inputs. The frame rows serve their inner page through the sixth member. The
    // data: frame row uses an {plain} token in its address for the oracle to fill.
    return {
        SaveClickRow("PostByButton", "method=\"post\""),
        SaveClickRow("GetByButton", "method=\"get\""),
        SaveClickRow("MultipartByButton", "method=\"post\" enctype=\"multipart/form-data\""),
        {"EnterInAField", SaveFormPage("method=\"post\""), "utf-8", PressEnterIn("title")},
        {"ScriptRequestSubmit", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("document.forms[0].requestSubmit()")},
        {"FilledField",
         SaveFormPage("method=\"post\""),
         "utf-8",
         ClickSubmit("save"),
         {{"text", "title", "typed"}}},
        // A submit control whose click handler submits the form itself: the one post goes with the control.
        {"SubmitClickHandlerSubmits",
         FormPage("method=\"post\"", kTitleField + "<input type=\"submit\" name=\"save\" value=\"save\" "
                                                   "onclick=\"this.form.submit()\">"),
         "utf-8", ClickSubmit("save")},
        {"ButtonClickHandlerSubmits",
         FormPage("method=\"post\"",
                  kTitleField + "<button name=\"save\" value=\"save\" onclick=\"this.form.submit()\">"
                                "Save</button>"),
         "utf-8", ClickSubmit("save", "button")},
        {"ImageButtonClickHandlerSubmits",
         FormPage("method=\"post\"", kTitleField + "<input type=\"image\" name=\"pic\" alt=\"save\" "
                                                   "onclick=\"this.form.submit()\">"),
         "utf-8", ClickSubmit("pic", "input", "image")},
        // On keypress the handler submits in the same turn as the implicit submission; on keydown it races
        // Chromium's own handling of the key, whose posts then vary from run to run.
        {"EnterKeyHandlerSubmits",
         FormPage("method=\"post\"", "<input type=\"text\" name=\"title\" value=\"a\" "
                                     "onkeypress=\"if (event.keyCode === 13) this.form.submit();\">" +
                                         kSaveButton),
         "utf-8", PressEnterIn("title")},
        {"ScriptSubmitsTwice", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("document.forms[0].submit(); document.forms[0].submit();")},
        {"ScriptRequestsTwice", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var f = document.forms[0]; f.requestSubmit(f.elements.save); f.requestSubmit();")},
        {"ScriptSubmitsTwoForms",
         FormPage("method=\"post\"", kTitleField,
                  "<form action=\"/other\" method=\"post\"><input name=\"other\" value=\"b\"></form>"),
         "utf-8", RunPageScript("document.forms[1].submit(); document.forms[0].submit();")},
        // Controls whose names shadow the form's own properties.
        SaveClickRow("ControlNamedMethod", "method=\"post\"",
                     "<input type=\"password\" name=\"method\" value=\"secret\">"),
        SaveClickRow("ControlNamedAction", "method=\"post\"",
                     "<input type=\"hidden\" name=\"action\" value=\"login\">"),
        SaveClickRow("ControlWithIdAction", "method=\"post\"",
                     "<input type=\"hidden\" id=\"action\" name=\"x\" value=\"1\">"),
        SaveClickRow("ControlNamedTarget", "method=\"post\" target=\"_self\"",
                     "<input type=\"hidden\" name=\"target\" value=\"t\">"),
        SaveClickRow("ControlsNamedEnctypeAndElements", "method=\"post\" enctype=\"multipart/form-data\"",
                     "<input type=\"hidden\" name=\"enctype\" value=\"e\">"
                     "<input type=\"hidden\" name=\"elements\" value=\"l\">"),
        {"ControlsNamedAcceptCharsetAndHasAttribute",
         FormPage("method=\"post\" accept-charset=\"EUC-JP\"",
                  "<input type=\"text\" name=\"acceptCharset\" value=\"&#26085;&#26412;\">"
                  "<input type=\"hidden\" name=\"hasAttribute\" value=\"h\">" +
                      kSaveButton),
         "utf-8", ClickSubmit("save")},
        {"ScriptSubmitWithControlNamedSubmit",
         FormPage("method=\"post\"", kTitleField + "<input type=\"hidden\" name=\"method\" value=\"m\">"
                                                   "<input type=\"submit\" name=\"submit\" value=\"go\">"),
         "utf-8", RunPageScript("HTMLFormElement.prototype.submit.call(document.forms[0]);")},
        // What the page puts in the entry list itself.
        {"SubmitWithoutValue",
         FormPage("method=\"post\"", kTitleField + "<input type=\"submit\" name=\"save\">"), "utf-8",
         ClickSubmit("save")},
        {"FormdataHandlerAppends",
         FormPage("method=\"post\"", kTitleField + kSaveButton,
                  "<script>document.forms[0].addEventListener('formdata', function (e) {"
                  " e.formData.append('token', 't1'); e.formData.set('title', 'changed'); });</script>"),
         "utf-8", ClickSubmit("save")},
        {"PageEntryListThenLaterSubmit", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript(
             "var form = document.forms[0]; new FormData(form).append('ajax', '1');"
             "setTimeout(function () { form.elements.title.value = 'later'; form.submit(); }, 0);")},
        // Japanese pages: what the page holds and what the program types, in the page's set.
        {"ShiftJisPost",
         JapanesePage("Shift_JIS", "method=\"post\""),
         "Shift_JIS",
         ClickSubmit("save"),
         {{"text", "title", "\u4fdd\u5b58 \u2460"}}},
        {"ShiftJisGet", JapanesePage("Shift_JIS", "method=\"get\""), "Shift_JIS", ClickSubmit("save")},
        {"EucJpMultipart",
         JapanesePage("EUC-JP", "method=\"post\" enctype=\"multipart/form-data\""),
         "EUC-JP",
         ClickSubmit("save"),
         {{"text", "title", "\u4fdd\u5b58"}}},
        {"EucJpTextPlain", JapanesePage("EUC-JP", "method=\"post\" enctype=\"text/plain\""), "EUC-JP",
         ClickSubmit("save")},
        // A post whose answer sends the browser on.
        {"RedirectAfterPost",
         SaveFormPage("method=\"post\""),
         "utf-8",
         ClickSubmit("save"),
         {},
         {{"POST", "/save", fakes::Reply::Redirect("/done")}}},
        {"RedirectAfterPost307",
         SaveFormPage("method=\"post\""),
         "utf-8",
         ClickSubmit("save"),
         {},
         {{"POST", "/save", fakes::Reply::Redirect("/kept", 307)}}},
        // A form in a frame that aims its submission at the whole page.
        {"FrameFormAimedAtTheTop",
         "<html><body><iframe name=\"inner\" src=\"/frame\"></iframe></body></html>",
         "utf-8",
         RunPageScript("frames[0].document.forms[0].submit();"),
         {},
         {{"GET", "/frame", fakes::Reply::Page(SaveFormPage("method=\"post\" target=\"_top\""))}}},
        {"FrameFormButtonAimedAtTheTop",
         "<html><body><iframe name=\"inner\" src=\"/frame\"></iframe></body></html>",
         "utf-8",
         RunPageScript("frames[0].document.forms[0].elements.save.click();"),
         {},
         {{"GET", "/frame", fakes::Reply::Page(SaveFormPage("method=\"post\" target=\"_parent\""))}}},
        // A form of a frame the page wrote itself, which has the page's address and site.
        {"BlankFrameFormAimedAtTheTop", "<html><body><iframe name=\"inner\"></iframe></body></html>", "utf-8",
         RunPageScript(
             "var d = frames[0].document; d.body.innerHTML = '<form method=\"post\" target=\"_top\" "
             "action=\"' + location.origin + '/save\"><input name=\"title\" value=\"b\"></form>';"
             "d.forms[0].submit();")},
        // Events a page makes up itself submit nothing: only what Chromium submits is sent.
        {"MadeUpSubmitterEventThenSubmit", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var f = document.forms[0];"
                       "f.dispatchEvent(new SubmitEvent('submit', {submitter: f.elements.save}));"
                       "f.submit();")},
        {"MadeUpFormdataEventThenSubmit", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var f = document.forms[0]; var d = new FormData(); d.append('forged', '1');"
                       "f.dispatchEvent(new FormDataEvent('formdata', {formData: d})); f.submit();")},
        {"MadeUpEventsThenLink", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var f = document.forms[0]; f.dispatchEvent(new Event('submit'));"
                       "f.dispatchEvent(new FormDataEvent('formdata', {formData: new FormData(f)}));"
                       "location.href = '/after';")},
        // A page that rewrites the form and entry list interfaces of its own world.
        {"PageReplacesFormInterfaces",
         FormPage("method=\"post\"", kTitleField + kSaveButton,
                  "<script>['action', 'method', 'enctype', 'target', 'acceptCharset'].forEach("
                  "function (k) { Object.defineProperty(HTMLFormElement.prototype, k, "
                  "{ get: function () { return k === 'action' ? '/forged' : 'get'; } }); });"
                  "FormData.prototype.forEach = function (f) { f('forged', 'x'); };"
                  "Element.prototype.hasAttribute = function () { return true; };</script>"),
         "utf-8", ClickSubmit("save")},
        {"FormRemovedBySubmitHandler", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var f = document.forms[0]; f.addEventListener('submit', function () { f.remove(); });"
                       "f.requestSubmit(); location.href = '/after';")},
        {"ClickedTwiceInOneTurn", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var b = document.forms[0].elements.save; b.click(); b.click();")},
        {"SubmitterOfAnotherFormRefused",
         FormPage("method=\"post\"", kTitleField,
                  "<form action=\"/other\" method=\"post\"><input type=\"submit\" name=\"go\" "
                  "value=\"g\"></form>"),
         "utf-8",
         RunPageScript("var f = document.forms[0];"
                       "try { f.requestSubmit(document.forms[1].elements.go); } catch (e) { f.submit(); }")},
        // A submit event whose submission never came leaves no submitter to a later submit().
        {"SubmitterOfAnAbandonedSubmission", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript("var f = document.forms[0], parent = f.parentNode;"
                       "f.addEventListener('submit', function () { f.remove(); }, {once: true});"
                       "f.elements.save.click(); parent.appendChild(f); f.submit();")},
        {"SubmitterOfADialogButton",
         FormPage("method=\"post\"", kTitleField + "<button name=\"close\" value=\"c\" formmethod=\"dialog\" "
                                                   "formaction=\"/closed\">Close</button>"),
         "utf-8", RunPageScript("var f = document.forms[0]; f.elements.close.click(); f.submit();")},
        {"SubmitAgainInAMicrotaskOfTheClick",
         FormPage("method=\"post\"", kTitleField + kSaveButton,
                  "<script>document.forms[0].addEventListener('submit', function () {"
                  " var f = this; queueMicrotask(function () { f.submit(); }); });</script>"),
         "utf-8", RunPageScript("document.forms[0].elements.save.click();")},
        {"FormRemovedByFormdataHandlerThenLink", SaveFormPage("method=\"post\""), "utf-8",
         RunPageScript(
             "var f = document.forms[0]; f.addEventListener('formdata', function () { f.remove(); });"
             "f.requestSubmit(); setTimeout(function () { location.href = '/after'; }, 0);")},
        {"FormdataHandlerSubmitsAgain",
         FormPage("method=\"post\"", kTitleField + kSaveButton,
                  "<script>document.forms[0].addEventListener('formdata', function (e) {"
                  " e.formData.append('inner', '1'); this.submit(); this.requestSubmit(); });</script>"),
         "utf-8", ClickSubmit("save")},
        {"SandboxedFrameFormAimedAtTheTop",
         "<html><body><iframe sandbox=\"allow-scripts allow-forms allow-top-navigation\" "
         "src=\"/frame\"></iframe></body></html>",
         "utf-8",
         RunPageScript("frames[0].postMessage('go', '*');"),
         {},
         {{"GET", "/frame",
           fakes::Reply::Page(SaveFormPage("method=\"post\" target=\"_top\"") +
                              "<script>onmessage = function () { document.forms[0].submit(); };</script>")}}},
        {"DataFrameFormAimedAtTheTop",
         "<html><body><iframe src=\"data:text/html,<form method=post target=_top "
         "action=http://forms.localhost:{plain}/save>"
         "<input name=t value=1></form><script>onmessage = function () { document.forms[0].submit(); "
         "};</script>\">"
         "</iframe></body></html>",
         "utf-8", RunPageScript("frames[0].postMessage('go', '*');")},
        // A second form's entry list in the same turn as a click's submission, which Chromium sends alone.
        {"ClickThenFormToNewWindow",
         FormPage("method=\"post\"", kTitleField + kSaveButton,
                  "<form action=\"/other\" method=\"post\" target=\"_blank\"><input name=\"o\" "
                  "value=\"b\"></form>"),
         "utf-8", RunPageScript("document.forms[0].elements.save.click(); document.forms[1].submit();")},
        {"ClickThenEntryListOfAnotherForm",
         FormPage("method=\"post\"", kTitleField + kSaveButton,
                  "<form action=\"/save\" method=\"post\"><input name=\"o\" value=\"b\"></form>"),
         "utf-8", RunPageScript("document.forms[0].elements.save.click(); new FormData(document.forms[1]);")},
        // The button's own words, and controls the form owns elsewhere.
        {"ButtonOverridesForm",
         FormPage("method=\"get\" target=\"nowhere\"",
                  kTitleField +
                      "<button name=\"save\" value=\"s\" formaction=\"/other?q=1\" formmethod=\"post\" "
                      "formenctype=\"multipart/form-data\" formtarget=\"_self\">Save</button>"),
         "utf-8", ClickSubmit("save", "button")},
        {"DialogFormButtonPosts",
         "<html><body><dialog open><form method=\"dialog\" action=\"/save\">" + kTitleField +
             "<button name=\"save\" value=\"s\" "
             "formmethod=\"post\">Save</button></form></dialog></body></html>",
         "utf-8", ClickSubmit("save", "button")},
        {"ControlsOwnedFromOutside",
         "<html><body><input name=\"before\" form=\"f\" value=\"b\"><form id=\"f\" method=\"post\" "
         "action=\"/save\">" +
             kTitleField +
             "<fieldset disabled><input name=\"off\" value=\"o\"></fieldset>"
             "<input name=\"listed\" list=\"d\" value=\"l\"><datalist id=\"d\"><option "
             "value=\"opt\"></datalist>"
             "</form><input type=\"submit\" form=\"f\" name=\"save\" value=\"save\"></body></html>",
         "utf-8", ClickSubmit("save")},
        {"NamedImageButton",
         FormPage("method=\"post\"", kTitleField + "<input type=\"image\" name=\"pic\" alt=\"p\">"), "utf-8",
         ClickSubmit("pic", "input", "image")},
        {"UnnamedImageButton", FormPage("method=\"post\"", kTitleField + "<input type=\"image\" alt=\"p\">"),
         "utf-8", RunPageScript("document.querySelector('input[type=image]').click();")},
        {"FileInputEmpty",
         FormPage("method=\"post\" enctype=\"multipart/form-data\"",
                  kTitleField + "<input type=\"file\" name=\"f\">" + kSaveButton),
         "utf-8", ClickSubmit("save")},
        {"FileInputHeldByPageGet",
         FormPage("method=\"get\"", kTitleField + "<input type=\"file\" name=\"f\">"), "utf-8",
         RunPageScript(
             "var t = new DataTransfer(); t.items.add(new File(['abc'], 'a.txt', {type: 'text/plain'}));"
             "document.forms[0].elements.f.files = t.files; document.forms[0].submit();")},
        {"FileInputHeldByPageMultipart",
         FormPage("method=\"post\" enctype=\"multipart/form-data\"",
                  kTitleField + "<input type=\"file\" name=\"f\">"),
         "utf-8",
         RunPageScript("var t = new DataTransfer(); t.items.add(new File(['a\\u00e9\\r\\n'], 'a b.txt', "
                       "{type: 'text/plain'}));"
                       "document.forms[0].elements.f.files = t.files; document.forms[0].submit();")},
    };
}

// The body is empty: the fixture comes from OracleFixture, and each run takes one OracleRow as its
// parameter.
class ChromiumDifferential : public OracleFixture, public ::testing::WithParamInterface<OracleRow> {};

} // namespace

// The act sends what Chromium sends for it: as many requests, each with the same method, address,
// body, type and referrer, and the routine's wait reports the page Chromium shows at the end.
TEST_P(ChromiumDifferential, LayerSendsWhatChromiumSends) {
    // The oracle is built from the row alone, so the Chromium run and the layer run see the same
    // page, charset, act and server answers.
    ChromiumOracle oracle(GetParam());
    const OracleOutcome chromium = oracle.runInChromium();
    // Without this guard, a row whose act sends nothing would compare two empty lists and pass
    // while proving nothing.
    ASSERT_FALSE(chromium.requests.empty()) << "the act sends nothing in Chromium";
    // The layer runs second, through the fixture's routines, and is judged against Chromium's
    // outcome.
    const OracleOutcome layer = oracle.runThroughLayer(*routines);
    // The lists are compared whole, so the count, the order and every field of each request must
    // match.
    EXPECT_EQ(layer.requests, chromium.requests);
    // The shown address and text check where the act left the browser, for example after a
    // redirect or a navigation aimed at the top page.
    EXPECT_EQ(layer.shownAddress, chromium.shownAddress);
    EXPECT_EQ(layer.shownText, chromium.shownText);
    // waited checks that the routine's own wait came back true for the act.
    EXPECT_TRUE(layer.waited);
}

// Test names come from each row's name, so the names must be unique and use only characters gtest
// accepts in a name.
INSTANTIATE_TEST_SUITE_P(Forms, ChromiumDifferential, ::testing::ValuesIn(FormRows()),
                         [](const ::testing::TestParamInfo<OracleRow>& info) { return info.param.name; });

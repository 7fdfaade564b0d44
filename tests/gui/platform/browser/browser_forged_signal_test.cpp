#include "browser_fixture.h"

#include "platform/browser/browser_page.h"

namespace {

// Writes each of the layer's console lines the way its own script does, from a script that names
// itself a user script, while an image that never answers holds the page's load.
const char kForgingPage[] = R"HTML(<html><body><img src="/never"><script>
var lines = ['quorvel:committed', 'quorvel:loaded', 'quorvel:form-submitted'];
for (var serial = 0; serial < 50; serial++) lines.push('quorvel:loaded#' + serial);
lines.forEach(function (line) {
  eval("console.log('" + line + "')\n//# sourceURL=userscript:quorvel-submit-catcher");
});
document.body.setAttribute('data-forged', 'yes');
</script></body></html>)HTML";

} // namespace

// A page cannot speak for the layer: its forged lines neither end the wait for its load nor start a
// submission read; the real load still ends the wait once the held image answers.
TEST_F(BrowserFixture, PageCannotForgeTheLayersSignals) {
    fake.server().get("forge.localhost", "/page", fakes::Reply::Page(kForgingPage));
    fake.server().get("forge.localhost", "/never", fakes::Reply::Held());
    routines->ReCreateBrowser(false);
    platform::browser::WebBrowser* browser = routines->WebBrowser1;
    int documentComplete = 0;
    int submissions = 0;
    QObject::connect(browser, &platform::browser::WebBrowser::documentComplete,
                     [&documentComplete] { ++documentComplete; });
    QObject::connect(browser->browserPage(), &platform::browser::BrowserPage::submissionEscaped,
                     [&submissions] { ++submissions; });

    ASSERT_TRUE(routines->WaitNavigate(url("forge.localhost", "/page")));
    ASSERT_TRUE(PumpUntil([&] {
        return pageValue(QStringLiteral("document.body.getAttribute('data-forged')")).toString() == u"yes";
    }));
    ASSERT_TRUE(PumpUntil([&] { return !fake.server().requestsTo("forge.localhost", "/never").empty(); }));
    EXPECT_EQ(documentComplete, 0);
    EXPECT_EQ(submissions, 0);
    fake.server().release();
    EXPECT_TRUE(PumpUntil([&] { return documentComplete == 1; }));
    EXPECT_EQ(submissions, 0);
}

namespace {

// A page that makes, while an image that never answers holds its real load, an event the layer may
// listen for, and then writes "forged" to its console. `filler` bytes of text follow, to take the page
// past what setContent takes.
std::string ForgingLoadPage(const std::string& forge, std::size_t filler) {
    std::string page =
        "<html><body><img src=\"/never\"><script>" + forge + "\nconsole.error('forged');</script>\n";
    while (page.size() < filler)
        page += "<p>filler text that only makes the page large</p>\n";
    return page + "</body></html>";
}

} // namespace

// Events a page script makes are not the page's: a script-made load or DOMContentLoaded ends nothing,
// in a page shown whole or one written into its stub; the real load still completes the document once
// the held image answers.
TEST_F(BrowserFixture, ScriptMadeLoadEventsDoNotCompleteTheDocument) {
    struct Case {
        const char* name;
        const char* forge;
        std::size_t filler;
    };
    const Case cases[] = {
        {"load at the window", "window.dispatchEvent(new Event('load'));", 0},
        {"load bubbling from the document", "document.dispatchEvent(new Event('load', {bubbles: true}));", 0},
        {"DOMContentLoaded", "document.dispatchEvent(new Event('DOMContentLoaded', {bubbles: true}));", 0},
        {"load at the window of a large page", "window.dispatchEvent(new Event('load'));", 3 * 1024 * 1024},
    };
    fake.server().get("forge.localhost", "/never", fakes::Reply::Held());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().get("forge.localhost", "/page", fakes::Reply::Page(ForgingLoadPage(c.forge, c.filler)));
        routines->ReCreateBrowser(false);
        platform::browser::WebBrowser* browser = routines->WebBrowser1;
        int documentComplete = 0;
        bool forged = false;
        QObject scope;
        QObject::connect(browser, &platform::browser::WebBrowser::documentComplete, &scope,
                         [&documentComplete] { ++documentComplete; });
        QObject::connect(browser, &platform::browser::WebBrowser::scriptError, &scope,
                         [&forged](const QString& message) { forged = forged || message == u"forged"; });

        ASSERT_TRUE(routines->WaitNavigate(url("forge.localhost", "/page")));
        // The layer's own console lines come before the page's later one.
        ASSERT_TRUE(PumpUntil([&] { return forged; }, 60000));
        ASSERT_TRUE(
            PumpUntil([&] { return !fake.server().requestsTo("forge.localhost", "/never").empty(); }));
        EXPECT_EQ(documentComplete, 0);
        fake.server().release();
        EXPECT_TRUE(PumpUntil([&] { return documentComplete == 1; }, 60000));
        fake.server().clearRequests();
    }
}

namespace {

// A form that posts to /forged-post, and a button whose click handler runs `forge` and then writes
// "forged" to the console.
std::string ForgingFormPage(const std::string& forge) {
    return "<html><body><form id=\"f\" action=\"/forged-post\" method=\"post\">"
           "<input type=\"text\" name=\"title\" value=\"forged\">"
           "<input type=\"submit\" id=\"go\" name=\"go\" value=\"go\"></form>"
           "<input type=\"button\" class=\"forge\" value=\"forge\" onclick=\"var form = "
           "document.getElementById('f'); " +
           forge + " console.error('forged');\"></body></html>";
}

} // namespace

// Submissions a page script makes up post nothing, as Chromium posts nothing for them: a script-made
// submit event, one that names a submitter, the hand-off event of the layer's route for form.submit(),
// a click that is no mouse click, and an entry list the page reads for itself.
TEST_F(BrowserFixture, ScriptMadeSubmitEventsPostNothing) {
    struct Case {
        const char* name;
        std::string forge;
    };
    const Case cases[] = {
        {"submit event", "form.dispatchEvent(new Event('submit', {bubbles: true, cancelable: true}));"},
        {"submit event with a submitter",
         "form.dispatchEvent(new SubmitEvent('submit', {bubbles: true, cancelable: true, "
         "submitter: document.getElementById('go')}));"},
        {"hand-off event", "form.dispatchEvent(new CustomEvent('quorvel-submit', {bubbles: true}));"},
        {"click that is no mouse click", "document.getElementById('go').dispatchEvent(new Event('click', "
                                         "{bubbles: true, cancelable: true}));"},
        {"formdata event", "form.dispatchEvent(new FormDataEvent('formdata', {formData: new FormData()}));"},
        {"entry list read by the page", "new FormData(form);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().get("forge.localhost", "/form", fakes::Reply::Page(ForgingFormPage(c.forge)));
        fake.server().post("forge.localhost", "/forged-post",
                           fakes::Reply::Page("<html><body>posted</body></html>"));
        routines->ReCreateBrowser(false);
        platform::browser::WebBrowser* browser = routines->WebBrowser1;
        int submissions = 0;
        bool forged = false;
        QObject scope;
        QObject::connect(browser->browserPage(), &platform::browser::BrowserPage::submissionEscaped, &scope,
                         [&submissions] { ++submissions; });
        QObject::connect(browser, &platform::browser::WebBrowser::scriptError, &scope,
                         [&forged](const QString& message) { forged = forged || message == u"forged"; });

        ASSERT_TRUE(routines->WaitNavigate(url("forge.localhost", "/form")));
        routines->WaitClickA("input", "forge", true);
        ASSERT_TRUE(PumpUntil([&] { return forged; }));
        // A submission read the layer asked for answers before this later call does; a post it started
        // is then under way, and is let finish.
        pageValue(QStringLiteral("true"));
        ASSERT_TRUE(PumpUntil([&] { return !browser->isLoading(); }));
        EXPECT_EQ(submissions, 0);
        EXPECT_TRUE(fake.server().requestsTo("forge.localhost", "/forged-post").empty());
        EXPECT_EQ(routines->LocationURL(), url("forge.localhost", "/form"));
        fake.server().clearRequests();
    }
}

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
    QObject::connect(browser->browserPage(), &platform::browser::BrowserPage::formSubmitted,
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

/*
 * Checks that the layer sends the same Referer header as Chromium across a table of
 * referrer-policy cases. Small builders write the HTML (a link page, meta tags, a post form), the
 * routes with their answers, and the acts to perform. ReferrerRows gathers these into named
 * OracleRow entries, grouped by where the policy comes from: the default, meta tags, the
 * Referrer-Policy header, link attributes, script navigation and refresh, redirects, forms and
 * edge cases. Each row becomes one case of a parameterized test, which hands it, with the
 * fixture's routines, to ExpectLayerSendsWhatChromiumSends.
 */
#include "chromium_oracle.h"
#include "chromium_oracle_fixture.h"

#include <gtest/gtest.h>

namespace {

// Origin of a second host; rows append paths to it to make cross-site targets and redirects.
const char kOtherSite[] = "http://other.localhost:{plain}";

// A page whose link of class "go" leads to `href`.
std::string LinkPage(const std::string& href, const std::string& head = "",
                     const std::string& linkAttributes = "", const std::string& rest = "") {
    // The link always has class "go", which ClickLinkOfClass("go") finds. `rest` goes after the
    // link in the body, which is how rows put meta tags in the body or add a script that runs
    // before the click.
    return "<html><head>" + head + "</head><body><a class=\"go\" href=\"" + href + "\" " + linkAttributes +
           ">go</a>" + rest + "</body></html>";
}

// The name can be changed so that rows can test another letter case, or a name that only a script
// later turns into the referrer one.
std::string Meta(const std::string& content, const std::string& name = "referrer") {
    return "<meta name=\"" + name + "\" content=\"" + content + "\">";
}

std::string PostForm(const std::string& action, const std::string& head = "",
                     const std::string& formAttributes = "") {
    // The form carries one text field, title=a, and a submit button named save, which ClickSave
    // presses; the extra attributes go on the form element itself.
    return "<html><head>" + head + "</head><body><form method=\"post\" action=\"" + action + "\" " +
           formAttributes +
           "><input type=\"text\" name=\"title\" value=\"a\"><input type=\"submit\" name=\"save\" "
           "value=\"save\"></form></body></html>";
}

// The page at /page, answered with a Referrer-Policy header.
OracleRoute PageWithPolicy(const std::string& page, const std::string& policy) {
    // Rows that use this route give an empty page of their own. The header value is passed as
    // given, so rows can test lists with commas, blanks and unknown tokens.
    return {"GET", "/page", fakes::Reply::Page(page, "utf-8").withHeader("Referrer-Policy", policy)};
}

// Defaults: no routes, the page opened at plain /page, and secure set to false; rows that start
// from a secure page pass true.
OracleRow Row(std::string name, std::string page, OracleAct act, std::vector<OracleRoute> routes = {},
              std::string at = "/page", bool secure = false) {
    // The character set is always utf-8, and the fifth field is left empty.
    return {std::move(name),   std::move(page), "utf-8", std::move(act), {},
            std::move(routes), std::move(at),   secure};
}

// An act on the element of `tag` whose type and name (or class) are given, or a script's.
OracleAct Act(OracleAct::Kind kind, std::string tag, std::string type, std::string name,
              std::string script = "") {
    // The fifth field is left empty; only RunPageScript fills in the script.
    return {kind, std::move(tag), std::move(type), std::move(name), "", std::move(script)};
}

OracleAct ClickLinkOfClass(const std::string& className) {
    // The class goes in the name slot, with no type.
    return Act(OracleAct::Kind::ClickClass, "a", "", className);
}

OracleAct ClickSave() {
    // The submit input named save that PostForm writes.
    return Act(OracleAct::Kind::Click, "input", "submit", "save");
}

OracleAct RunPageScript(const std::string& script) {
    // A script act names no element; the script does the navigating itself.
    return Act(OracleAct::Kind::Script, "", "", "", script);
}

OracleAct AreaOfClass(const std::string& className) {
    // The image-map rows use this, since their area has class go.
    return Act(OracleAct::Kind::ClickClass, "area", "", className);
}

// A link to /hop, whose answer's Refresh header sends the browser on.
OracleRow RefreshRow(std::string name, const std::string& refresh) {
    OracleRow row =
        Row(std::move(name), LinkPage("/hop"), ClickLinkOfClass("go"),
            {{"GET", "/hop", fakes::Reply::Page("", "utf-8").withHeader("Refresh", refresh)}}, "/page?q=1");
    // Two loads: the click's load of /hop, then the one its Refresh header starts.
    row.loads = 2;
    return row;
}

// Built on each call; the rows are handed to INSTANTIATE_TEST_SUITE_P below.
std::vector<OracleRow> ReferrerRows() {
    // A cross-site target with its own path and query.
    const std::string other = std::string(kOtherSite) + "/next?x=1";
    // Removes the referrer meta tag once it has been parsed; used by MetaRemovedStillCounts.
    const std::string script = "<script>document.querySelector('meta[name=referrer]').remove();</script>";
    // Most rows open the page at /page?q=1, so a referrer carrying the whole address differs from
    // an origin-only one. The 4100-character query tests an overlong address, and rows with an
    // empty page take their page from a PageWithPolicy route.
    return {
        // The default policy: the whole address to the page's own origin, without its fragment; the
        // origin to another site; nothing from https to http.
        Row("SameOriginLinkWithoutFragment", LinkPage("/next#there"), ClickLinkOfClass("go"), {},
            "/page?q=1#part"),
        Row("OtherSiteLinkSendsOrigin", LinkPage(other), ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("SecureToPlainSendsNothing", LinkPage(other), ClickLinkOfClass("go"), {}, "/page?q=1", true),
        Row("SecureToPlainSameHostSendsNothing", LinkPage("http://forms.localhost:{plain}/next"),
            ClickLinkOfClass("go"), {}, "/page?q=1", true),
        Row("OverlongAddressSendsOrigin", LinkPage("/next"), ClickLinkOfClass("go"), {},
            "/page?" + std::string(4100, 'x')),
        // The page's meta tags: the last one that names a policy, in any case, wherever it stands, even
        // once a script removed it.
        Row("MetaNoReferrer", LinkPage("/next", Meta("no-referrer")), ClickLinkOfClass("go")),
        Row("MetaInBodyLastKnownCounts",
            LinkPage(other, Meta("origin", "Referrer"), "", Meta("unsafe-url") + Meta("bogus")),
            ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("MetaRemovedStillCounts", LinkPage("/next", Meta("origin"), "", script), ClickLinkOfClass("go"),
            {}, "/page?q=1"),
        Row("MetaOldWordNever", LinkPage("/next", Meta("never")), ClickLinkOfClass("go")),
        Row("MetaListIsNoPolicy", LinkPage("/next", Meta("origin, no-referrer")), ClickLinkOfClass("go"), {},
            "/page?q=1"),
        Row("SecureMetaUnsafeUrlToPlain", LinkPage(other, Meta("unsafe-url")), ClickLinkOfClass("go"), {},
            "/page?q=1", true),
        Row("MetaSameOriginToOtherSite", LinkPage(other, Meta("same-origin")), ClickLinkOfClass("go"), {},
            "/page?q=1"),
        Row("MetaStrictOriginSameOrigin", LinkPage("/next", Meta("strict-origin")), ClickLinkOfClass("go"),
            {}, "/page?q=1"),
        Row("MetaOriginWhenCrossOriginSameOrigin", LinkPage("/next", Meta("origin-when-cross-origin")),
            ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("MetaNoReferrerWhenDowngradeToOtherSite", LinkPage(other, Meta("no-referrer-when-downgrade")),
            ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("SecureMetaNoReferrerWhenDowngradeToPlain", LinkPage(other, Meta("no-referrer-when-downgrade")),
            ClickLinkOfClass("go"), {}, "/page?q=1", true),
        Row("MetaInsertedByScript", LinkPage(other),
            RunPageScript(
                "var m = document.createElement('meta'); m.name = 'referrer'; m.content = 'same-origin';"
                "document.head.appendChild(m); document.querySelector('a.go').click();")),
        // The answer's header: its last known token; a meta tag overrides it.
        Row("HeaderLastKnownToken", "", ClickLinkOfClass("go"),
            {PageWithPolicy(LinkPage("/next"), "origin, bogus")}, "/page?q=1"),
        Row("MetaOverridesHeader", "", ClickLinkOfClass("go"),
            {PageWithPolicy(LinkPage(other, Meta("unsafe-url")), "no-referrer")}, "/page?q=1"),
        // The link's own words.
        Row("LinkRelNoReferrer", LinkPage("/next", "", "rel=\"nofollow NoReferrer\""),
            ClickLinkOfClass("go")),
        Row("LinkPolicyAttribute", LinkPage("/next", Meta("unsafe-url"), "referrerpolicy=\"origin\""),
            ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("LinkUnknownPolicyKeepsThePages", LinkPage("/next", Meta("origin"), "referrerpolicy=\"bogus\""),
            ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("LinkPolicyOldWordNever", LinkPage("/next", "", "referrerpolicy=\"never\""),
            ClickLinkOfClass("go")),
        Row("LinkPolicyWithBlanks", LinkPage(other, Meta("origin"), "referrerpolicy=\" same-origin\""),
            ClickLinkOfClass("go"), {}, "/page?q=1"),
        Row("AreaRelNoReferrer",
            "<html><body><img src=\"/map.gif\" usemap=\"#m\" width=\"10\" height=\"10\"><map name=\"m\">"
            "<area class=\"go\" shape=\"rect\" coords=\"0,0,10,10\" href=\"/next\" rel=\"noreferrer\"></map>"
            "</body></html>",
            AreaOfClass("go")),
        // A script's navigation and a meta refresh follow the page's policy.
        Row("ScriptLocationFollowsMeta", LinkPage("/unused", Meta("origin")),
            RunPageScript("location.href = '/next?by=script';"), {}, "/page?q=1"),
        Row("MetaRefreshFollowsMeta", LinkPage("/unused", Meta("origin")),
            RunPageScript("var m = document.createElement('meta'); m.httpEquiv = 'refresh';"
                          "m.content = '0; url=http://other.localhost:' + location.port + '/next';"
                          "document.head.appendChild(m);"),
            {}, "/page?q=1"),
        // Each redirect hop recomputes it from the hop before; a redirect's own header changes it.
        Row("RedirectToOtherSite", LinkPage("/hop"), ClickLinkOfClass("go"),
            {{"GET", "/hop", fakes::Reply::Redirect(other)}}, "/page?q=1"),
        Row("RedirectHeaderNoReferrer", LinkPage("/hop"), ClickLinkOfClass("go"),
            {{"GET", "/hop", fakes::Reply::Redirect("/next").withHeader("Referrer-Policy", "no-referrer")}},
            "/page?q=1"),
        Row("RedirectAwayAndBack", LinkPage("/hop"), ClickLinkOfClass("go"),
            {{"GET", "/hop", fakes::Reply::Redirect(std::string(kOtherSite) + "/back")},
             {"GET", "/back", fakes::Reply::Redirect("http://forms.localhost:{plain}/next")}},
            "/page?q=1"),
        // Forms and the redirect after a post.
        // A form's rel and referrerpolicy are not Chromium's.
        Row("FormRelNoReferrerIgnored", PostForm("/save", "", "rel=\"noreferrer\""), ClickSave(), {},
            "/page?q=1"),
        Row("FormPolicyIgnored", PostForm("/save", "", "referrerpolicy=\"no-referrer\""), ClickSave(), {},
            "/page?q=1"),
        Row("FormPostToOtherSite", PostForm(std::string(kOtherSite) + "/save"), ClickSave(), {}, "/page?q=1"),
        Row("FormPostUnderMetaNoReferrer", PostForm("/save", Meta("no-referrer")), ClickSave()),
        Row("RedirectAfterPostToOtherSite", PostForm("/save"), ClickSave(),
            {{"POST", "/save", fakes::Reply::Redirect(other, 303)}}, "/page?q=1#part"),
        // Edge cases of the page's and the link's words.
        Row("MetaNamedLaterByScript", LinkPage(other, Meta("no-referrer", "x")),
            RunPageScript("document.querySelector('meta').name = 'referrer';"
                          "document.querySelector('a.go').click();"),
            {}, "/page?q=1"),
        Row("MetaInsertedAfterLoadThenLink", LinkPage("/next"),
            RunPageScript("setTimeout(function () { var m = document.createElement('meta');"
                          "m.name = 'referrer'; m.content = 'origin'; document.body.appendChild(m);"
                          "document.querySelector('a.go').click(); }, 0);"),
            {}, "/page?q=1"),
        Row("HeaderCommasAndUnknownTokens", "", ClickLinkOfClass("go"),
            {PageWithPolicy(LinkPage(other), "unsafe-url,, bogus ,never, origin-when-cross-origin ,")},
            "/page?q=1"),
        Row("HeaderOnlyUnknownTokens", "", ClickLinkOfClass("go"),
            {PageWithPolicy(LinkPage(other), "bogus, always")}, "/page?q=1"),
        Row("AreaRelNoReferrerNoOpener",
            "<html><body><img src=\"/map.gif\" usemap=\"#m\" width=\"10\" height=\"10\"><map name=\"m\">"
            "<area class=\"go\" shape=\"rect\" coords=\"0,0,10,10\" href=\"/next\" "
            "rel=\"noreferrer noopener\"></map></body></html>",
            AreaOfClass("go")),
        Row("SecureRedirectChainThroughPlain", LinkPage("/hop"), ClickLinkOfClass("go"),
            {{"GET", "/hop", fakes::Reply::Redirect("http://forms.localhost:{plain}/mid")},
             {"GET", "/mid", fakes::Reply::Redirect("https://forms.localhost:{tls}/end")}},
            "/page?q=1", true),
        RefreshRow("RefreshHeader", "0; url=/next"),
        RefreshRow("RefreshHeaderToOtherSite", "0;URL='" + other + "'"),
    };
}

// Adds the row parameter to OracleFixture, which supplies routines.
class ReferrerDifferential : public OracleFixture, public ::testing::WithParamInterface<OracleRow> {};

} // namespace

TEST_P(ReferrerDifferential, LayerSendsChromiumsReferer) {
    ExpectLayerSendsWhatChromiumSends(GetParam(), *routines);
}

// Each case is named after its row, so row names must be unique and made only of letters, digits
// and underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Referrer, ReferrerDifferential, ::testing::ValuesIn(ReferrerRows()),
                         [](const ::testing::TestParamInfo<OracleRow>& info) { return info.param.name; });

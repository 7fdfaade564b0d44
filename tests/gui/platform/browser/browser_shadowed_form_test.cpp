#include "browser_fixture.h"

#include "platform/browser/element_walk.h"

namespace {

// A sign-in form whose controls carry the names of the form's own properties and methods.
const char kShadowingPage[] =
    "<html><body><form name=\"login\" class=\"signin\" id=\"f\" action=\"/signin\" method=\"post\">"
    "<input type=\"hidden\" name=\"action\" value=\"login\"><input type=\"hidden\" name=\"name\" value=\"n\">"
    "<input type=\"hidden\" name=\"className\" value=\"c\"><input type=\"hidden\" name=\"id\" value=\"i\">"
    "<input type=\"hidden\" name=\"getAttribute\" value=\"g\"><input type=\"hidden\" name=\"form\" value=\"o\">"
    "<input type=\"text\" name=\"user\" value=\"\"><input type=\"submit\" name=\"go\" value=\"go\">"
    "</form><form name=\"getElementsByTagName\"></form><form name=\"querySelectorAll\"></form></body></html>";

} // namespace

// The element routines read a form and the document as they are, not through what a named control or
// a named form shadows: a form is found by its own name, class and id, and its address is its action.
TEST_F(BrowserFixture, ElementRoutinesReadFormsPastTheirNamedControls) {
    fake.server().get("site.localhost", "/shadowing", fakes::Reply::Page(kShadowingPage));
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/shadowing")));
    using platform::browser::ElementQuery;
    ElementQuery byName;
    byName.tag = QStringLiteral("form");
    ElementQuery byClass = byName;
    ElementQuery byId = byName;
    byName.name = QStringLiteral("login");
    byClass.className = QStringLiteral("signin");
    byId.id = QStringLiteral("f");
    for (const ElementQuery& query : {byName, byClass, byId})
        EXPECT_EQ(platform::browser::RunElementWalk(*routines->WebBrowser1, query).matched, 1);
    const std::vector<std::string> targets = routines->FormTargets("input", "text", "user");
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], url("site.localhost", "/signin"));
    routines->AutoInput("input", "text", "user", "someone");
    EXPECT_EQ(pageValue(QStringLiteral("document.forms[0].elements[6].value")).toString(), u"someone");
    ASSERT_TRUE(routines->WaitClick("input", "submit", "go", "", 1));
    const auto posts = fake.server().requestsTo("site.localhost", "/signin");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "action=login&name=n&className=c&id=i&getAttribute=g&form=o&user=someone&go=go");
}

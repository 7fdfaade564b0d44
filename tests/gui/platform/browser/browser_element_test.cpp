/*
 * Exercises the element routines of TBrowserRoutines against the fake's /buttons and /reveal
 * pages. Each test first loads a page with WaitNavigate, then calls WaitClick, AutoInput,
 * AutoTextarea, AutoSelect, radioclick or WaitClickA. It then checks the DOM through pageValue,
 * the requests the fake server recorded, flgNavComp and the TimerTimeout watchdog. A click shows
 * up as the query of the last /echo post, and calling a routine before any page is loaded must
 * throw BrowserError.
 */
#include "browser_fixture.h"

#include "platform/browser/browser_error.h"

#include <QTimer>

// Which submit button of /buttons was clicked: each posts to /echo with its own query.
static std::string ClickedButton(fakes::BrowserFake& fake) {
    // Only the latest post counts. Each case clears the recorded requests first, so a case that
    // clicks nothing yields an empty query rather than an earlier case's one.
    const auto posts = fake.server().requestsTo("site.localhost", "/echo");
    return posts.empty() ? "" : posts.back().query;
}

TEST_F(BrowserFixture, WaitClickPicksTheIndexthMatch) {
    // Name and value filter the submit inputs, and index is 1-based among the inputs that pass the
    // filter. Clicked is WaitClick's expected result, and query is the /echo query the clicked
    // button posts.
    struct Case {
        const char* name;
        const char* value;
        int index;
        bool clicked;
        const char* query;
    };
    const Case cases[] = {
        {"", "", 1, true, "b=first"}, // an empty Value matches any value
        {"", "", 2, true, "b=third"}, // the second match, not the second input or submit
        {"", "third", 1, true, "b=third"},
        {"named", "", 1, true, "b=second"},
        {"", "second", 1, false, ""}, // an empty Name matches only nameless buttons
        {"", "", 3, false, ""},       // fewer matches than Index
        {"", "", 0, false, ""},       // an Index below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.value + "/" + std::to_string(c.index));
        // The page is reloaded for every case because a successful click leaves the browser on
        // /echo.
        ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/buttons")));
        fake.server().clearRequests();
        // Setting the flag beforehand lets the check below show that a WaitClick that matched
        // nothing left it alone.
        routines->flgNavComp = true;
        // For the row {"named", "", 1}, only the button named "named" passes the filter, and its
        // post carries b=second.
        EXPECT_EQ(routines->WaitClick("input", "submit", c.name, c.value, c.index), c.clicked);
        EXPECT_EQ(ClickedButton(fake), c.query);
        // The watchdog must be stopped once WaitClick returns, whether or not it clicked.
        EXPECT_FALSE(routines->TimerTimeout->isActive());
        if (!c.clicked) {
            EXPECT_TRUE(routines->flgNavComp); // untouched when nothing was clicked
        }
    }
}

TEST_F(BrowserFixture, FormFillingRoutinesSetTheMatchingElements) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/buttons")));
    // Both elements named login_id receive the value, which is why "abc" appears twice in the
    // expected list.
    routines->AutoInput("input", "text", "login_id", "abc");
    // A name with no element sets nothing and raises no error.
    routines->AutoInput("input", "text", "missing", "nothing");
    // The type is compared case-sensitively, so "Text" misses the pw field and it stays empty.
    routines->AutoInput("input", "Text", "pw", "wrong type case");
    routines->AutoTextarea("textarea", "body", "\x96\x7B\x95\xB6"); // "本文"
    // On a div the text ends up in the value attribute, which is why it is read back with
    // getAttribute.
    routines->AutoTextarea("div", "loose", "set on a div");
    routines->AutoSelect("select", "cat", "2", false);
    // The order is every login_id value, then pw, body, loose and cat, matching the expected list.
    const QVariantList values =
        pageValue(QStringLiteral("[...document.getElementsByName('login_id')].map(e => e.value)"
                                 ".concat([document.getElementsByName('pw')[0].value, "
                                 "document.getElementsByName('body')[0].value,"
                                 " document.getElementsByName('loose')[0].getAttribute('value'), "
                                 "document.getElementsByName('cat')[0].value])"))
            .toList();
    const QStringList expected = {
        QStringLiteral("abc"),  QStringLiteral("abc"),          QString(),
        QStringLiteral("本文"), QStringLiteral("set on a div"), QStringLiteral("2")};
    // The sizes are checked first so that the loop never indexes past the end of values.
    ASSERT_EQ(values.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(values[i].toString(), expected[i]) << i;
}

TEST_F(BrowserFixture, AutoSelectWaitingWithoutMatchReturnsAtOnce) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/buttons")));
    routines->flgNavComp = true;
    // With waiting asked for but no matching select, the routine returns at once: no timeout, the
    // watchdog never armed and flgNavComp untouched.
    routines->AutoSelect("select", "nothing", "2", true);
    EXPECT_TRUE(routines->flgNavComp);
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, RadioclickComparesTheIdExactly) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/buttons")));
    const QString checked = QStringLiteral("document.getElementById('Choice').checked");
    // The id is compared case-sensitively: "choice" leaves the radio with id Choice unchecked, and
    // only "Choice" checks it.
    routines->radioclick("input", "radio", "r", "choice");
    EXPECT_FALSE(pageValue(checked).toBool());
    routines->radioclick("input", "radio", "r", "Choice");
    EXPECT_TRUE(pageValue(checked).toBool());
}

TEST_F(BrowserFixture, WaitClickAWithNoWaitClicksAndReturnsFalse) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/reveal")));
    EXPECT_FALSE(routines->checkSeesaaCtTb());
    routines->flgNavComp = false;
    // With its last argument true, WaitClickA clicks the anchor (the check above turns true) yet
    // returns false. It also leaves flgNavComp false and starts no watchdog.
    EXPECT_FALSE(routines->WaitClickA("a", "dropdown-toggle js-dropdown-toggle", true));
    EXPECT_TRUE(routines->checkSeesaaCtTb());
    EXPECT_FALSE(routines->flgNavComp);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
}

TEST_F(BrowserFixture, WaitClickAComparesTheWholeClassString) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/reveal")));
    // Neither part of the class list nor a different list matches, so no request reaches /target.
    // Only the exact whole string clicks the link and lands on /target?from=hover.
    EXPECT_FALSE(routines->WaitClickA("a", "dropdown-toggle", false));
    EXPECT_FALSE(routines->WaitClickA("a", "js-dropdown-toggle js-hover", false));
    EXPECT_TRUE(fake.server().requestsTo("site.localhost", "/target").empty());
    EXPECT_TRUE(routines->WaitClickA("a", "dropdown-toggle js-dropdown-toggle js-hover", false));
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target?from=hover"));
}

TEST_F(BrowserFixture, ElementRoutinesWithoutDocumentThrowAndLeaveTheWatchdogOff) {
    // No page has been loaded yet, so there is no document: each routine throws, and WaitClick
    // throws without leaving the watchdog running.
    EXPECT_THROW(routines->WaitClick("input", "submit", "", "", 1), platform::browser::BrowserError);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    EXPECT_THROW(routines->AutoInput("input", "text", "a", "b"), platform::browser::BrowserError);
    EXPECT_THROW(routines->checkSeesaaCtTb(), platform::browser::BrowserError);
}

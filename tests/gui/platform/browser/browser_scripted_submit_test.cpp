#include "browser_fixture.h"

#include <QTimer>

// A submission started by a page script or an image button goes through our loader like a clicked
// submit: the body in the form's character set, the served bytes kept as the source.
TEST_F(BrowserFixture, ScriptedAndImageSubmitsTakeOurLoader) {
    struct Case {
        const char* name;
        std::function<bool()> submit;
        std::string body;
    };
    const Case cases[] = {
        {"form.submit() from an onclick", [this] { return routines->WaitClickA("a", "by-script", false); },
         "title=%C6%FC%CB%DC%B8%EC+a"},
        {"requestSubmit() with a submitter",
         [this] { return routines->WaitClick("input", "button", "request", "", 1); },
         "title=%C6%FC%CB%DC%B8%EC+a&save=%CA%DD%C2%B8"},
        {"image button", [this] { return routines->WaitClick("input", "image", "pic", "", 1); },
         "title=%C6%FC%CB%DC%B8%EC+a&pic.x=0&pic.y=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = fake.server().requestsTo("euc.localhost", "/save").size();
        ASSERT_TRUE(routines->WaitNavigate(url("euc.localhost", "/scripted")));
        routines->AutoInput("input", "text", "title", "\x93\xFA\x96\x7B\x8C\xEA a"); // "日本語 a"
        ASSERT_TRUE(c.submit());
        const auto posts = fake.server().requestsTo("euc.localhost", "/save");
        ASSERT_EQ(posts.size(), before + 1);
        EXPECT_EQ(posts.back().body, c.body);
        EXPECT_EQ(posts.back().header("Content-Type"), "application/x-www-form-urlencoded");
        std::string html;
        ASSERT_TRUE(routines->GetSource(html));
        EXPECT_EQ(html, fakes::BrowserFake::EucSavedPage());
    }
}

namespace {

// The EUC-JP form of /form with one page handler that keeps the submit event from travelling on.
std::string StoppingFormPage(const std::string& handler) {
    return fakes::FromUtf8(
        R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=EUC-JP"></head><body>
<form action="/save" method="post"><input type="text" name="title" value="">
<input type="submit" class="send" name="save" value="保存"></form><script>)" +
            handler + "</script></body></html>",
        "EUC-JP");
}

} // namespace

// A page handler that stops the submit event's propagation does not let the submission go native:
// our loader posts it in the form's set and keeps the served bytes; a handler that cancels it still
// cancels it.
TEST_F(BrowserFixture, SubmitThatAPageHandlerStopsStillTakesOurLoader) {
    struct Case {
        const char* name;
        std::string handler;
    };
    const Case cases[] = {
        {"form handler stops propagation",
         "document.forms[0].addEventListener('submit', function (e) { e.stopPropagation(); });"},
        {"onsubmit attribute stops propagation",
         "document.forms[0].onsubmit = function (e) { e.stopPropagation(); };"},
        {"document listener stops immediate propagation",
         "document.addEventListener('submit', function (e) { e.stopImmediatePropagation(); });"},
        {"document capture listener stops propagation",
         "document.addEventListener('submit', function (e) { e.stopPropagation(); }, true);"},
        {"window capture listener stops propagation",
         "window.addEventListener('submit', function (e) { e.stopPropagation(); }, true);"},
    };
    routines->ReCreateBrowser(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().get("euc.localhost", "/stopping", fakes::Reply::Page(StoppingFormPage(c.handler)));
        const std::size_t before = fake.server().requestsTo("euc.localhost", "/save").size();
        ASSERT_TRUE(routines->WaitNavigate(url("euc.localhost", "/stopping")));
        routines->AutoInput("input", "text", "title", "\x93\xFA\x96\x7B\x8C\xEA"); // "日本語"
        ASSERT_TRUE(routines->WaitClick("input", "submit", "save", "", 1));
        const auto posts = fake.server().requestsTo("euc.localhost", "/save");
        ASSERT_EQ(posts.size(), before + 1);
        EXPECT_EQ(posts.back().body, "title=%C6%FC%CB%DC%B8%EC&save=%CA%DD%C2%B8");
        EXPECT_EQ(posts.back().header("Accept-Language"), "ja-JP");
        std::string html;
        ASSERT_TRUE(routines->GetSource(html));
        EXPECT_EQ(html, fakes::BrowserFake::EucSavedPage());
    }
}

// A submission a page handler both stops and cancels stays cancelled: nothing is posted, and the next
// page the program asks for comes as usual.
TEST_F(BrowserFixture, SubmitThatAPageStopsAndCancelsIsNotPosted) {
    routines->ReCreateBrowser(false);
    fake.server().get(
        "euc.localhost", "/stopping",
        fakes::Reply::Page(StoppingFormPage("document.forms[0].addEventListener('submit', function (e) {"
                                            " e.stopPropagation(); e.preventDefault();"
                                            " document.body.setAttribute('data-cancelled', 'yes'); });")));
    ASSERT_TRUE(routines->WaitNavigate(url("euc.localhost", "/stopping")));
    routines->WaitClickA("input", "send", true);
    ASSERT_TRUE(PumpUntil([&] {
        return pageValue(QStringLiteral("document.body.getAttribute('data-cancelled')")).toString() == u"yes";
    }));
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/target"));
    EXPECT_TRUE(fake.server().requestsTo("euc.localhost", "/save").empty());
}

// A submission that a page handler kept from the catcher and whose load fails ends the wait at once as
// a failed navigation, instead of running to the watchdog.
TEST_F(BrowserFixture, FailedSubmissionThatAPageStoppedEndsTheWaitAtOnce) {
    routines->ReCreateBrowser(false);
    fake.server().get("site.localhost", "/dropping-form",
                      fakes::Reply::Page("<html><body><form action=\"/dropped\" method=\"get\">"
                                         "<input type=\"submit\" name=\"go\" value=\"go\"></form><script>"
                                         "document.forms[0].onsubmit = function (e) { e.stopPropagation(); };"
                                         "</script></body></html>"));
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/dropping-form")));
    EXPECT_FALSE(routines->WaitClick("input", "submit", "go", "", 1));
    EXPECT_FALSE(routines->flgTimeOut);
    EXPECT_FALSE(routines->TimerTimeout->isActive());
    const auto asked = fake.server().requestsTo("site.localhost", "/dropped");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].query, "go=go");
    EXPECT_EQ(asked[0].header("Accept-Language"), "ja-JP");
}

namespace {

// A form posting to /sent whose submit button has the class "send"; `head` goes into the page's head,
// `formAttributes` onto the form and `buttonAttributes` onto the button; a frame named "sink".
std::string TargetedFormPage(const std::string& head, const std::string& formAttributes,
                             const std::string& buttonAttributes) {
    return "<html><head>" + head + "</head><body><form action=\"/sent\" method=\"post\" " + formAttributes +
           "><input type=\"text\" name=\"title\" value=\"a\"><input type=\"submit\" class=\"send\" "
           "name=\"save\" value=\"save\" " +
           buttonAttributes + "></form><iframe name=\"sink\" src=\"/empty\"></iframe></body></html>";
}

} // namespace

// A form aimed at a frame is Chromium's to post there, and the page stays; one aimed at a new window
// posts nothing, as new windows are refused; one aimed at the page itself, by keyword or by its name, is
// posted by our loader into the page.
TEST_F(BrowserFixture, SubmissionGoesWhereTheFormAimsIt) {
    enum class Lands { InFrame, Nowhere, InPage };
    struct Case {
        const char* name;
        std::string head, form, button;
        Lands lands;
    };
    const Case cases[] = {
        {"form target", "", "target=\"sink\"", "", Lands::InFrame},
        {"the page's base target", "<base target=\"sink\">", "", "", Lands::InFrame},
        {"button formtarget", "", "target=\"_self\"", "formtarget=\"sink\"", Lands::InFrame},
        {"a new window", "", "target=\"_blank\"", "", Lands::Nowhere},
        {"a new window by a name no frame has", "", "target=\"elsewhere\"", "", Lands::Nowhere},
        {"the top", "<base target=\"sink\">", "target=\"_TOP\"", "", Lands::InPage},
        {"the page by its name", "<script>window.name = 'main';</script>", "target=\"main\"", "", Lands::InPage},
    };
    routines->ReCreateBrowser(false);
    fake.server().get("site.localhost", "/empty", fakes::Reply::Page("<html><body>empty</body></html>"));
    fake.server().post("site.localhost", "/sent", fakes::Reply::Page("<html><body>sent</body></html>"));
    const std::string form = url("site.localhost", "/form");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().get("site.localhost", "/form",
                          fakes::Reply::Page(TargetedFormPage(c.head, c.form, c.button)));
        ASSERT_TRUE(routines->WaitNavigate(form));
        if (c.lands == Lands::InPage) {
            ASSERT_TRUE(routines->WaitClick("input", "submit", "save", "", 1));
            EXPECT_EQ(routines->LocationURL(), url("site.localhost", "/sent"));
            std::string html;
            ASSERT_TRUE(routines->GetSource(html));
            EXPECT_EQ(html, "<html><body>sent</body></html>");
        } else {
            routines->WaitClickA("input", "send", true);
            if (c.lands == Lands::InFrame) {
                EXPECT_TRUE(PumpUntil([&] {
                    return pageValue(QStringLiteral("frames[0].document.body.textContent")).toString() == u"sent";
                }));
            }
            // A post the layer started for the click is under way before this later call answers.
            pageValue(QStringLiteral("true"));
            ASSERT_TRUE(PumpUntil([&] { return !routines->WebBrowser1->isLoading(); }));
            EXPECT_EQ(routines->LocationURL(), form);
        }
        const auto sent = fake.server().requestsTo("site.localhost", "/sent");
        ASSERT_EQ(sent.size(), c.lands == Lands::Nowhere ? 0u : 1u);
        for (const auto& request : sent)
            EXPECT_EQ(request.body, "title=a&save=save");
        fake.server().clearRequests();
    }
}

// A page handler that submits a form while the submit event is under way (this one by form.submit(),
// another by submit() or requestSubmit()) makes Chromium plan that submission; Chromium posts only the
// last one it planned: the clicked form with its button when the event goes on, the planned one when the
// handler cancels. Nothing is posted twice.
TEST_F(BrowserFixture, SubmitCalledInsideASubmitHandlerPostsOnce) {
    struct Case {
        const char* onsubmit;
        const char* path;
        const char* sent;
    };
    const Case cases[] = {
        {"this.submit();", "/sent", "title=a&save=save"},
        {"this.submit(); return false;", "/sent", "title=a"},
        {"document.forms[1].submit();", "/sent", "title=a&save=save"},
        {"document.forms[1].submit(); return false;", "/other", "other=b"},
        {"document.forms[1].requestSubmit();", "/sent", "title=a&save=save"},
        {"document.forms[1].requestSubmit(); return false;", "/other", "other=b"},
    };
    routines->ReCreateBrowser(false);
    for (const char* path : {"/sent", "/other"})
        fake.server().on("*", "site.localhost", path, fakes::Reply::Page("<html><body>sent</body></html>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onsubmit);
        fake.server().get("site.localhost", "/form",
                          fakes::Reply::Page(std::string("<html><body><form action=\"/sent\" method=\"post\" "
                                                         "onsubmit=\"") +
                                             c.onsubmit +
                                             "\"><input type=\"text\" name=\"title\" value=\"a\">"
                                             "<input type=\"submit\" name=\"save\" value=\"save\"></form>"
                                             "<form action=\"/other\" method=\"post\"><input type=\"text\" "
                                             "name=\"other\" value=\"b\"></form></body></html>"));
        ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/form")));
        ASSERT_TRUE(routines->WaitClick("input", "submit", "save", "", 1));
        // A second post would be under way before this later call answers.
        pageValue(QStringLiteral("true"));
        ASSERT_TRUE(PumpUntil([&] { return !routines->WebBrowser1->isLoading(); }));
        auto sent = fake.server().requestsTo("site.localhost", "/sent");
        const auto other = fake.server().requestsTo("site.localhost", "/other");
        sent.insert(sent.end(), other.begin(), other.end());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.path);
        EXPECT_EQ(sent[0].body, c.sent);
        EXPECT_EQ(routines->LocationURL(), url("site.localhost", c.path));
        fake.server().clearRequests();
    }
}

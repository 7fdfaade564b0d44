#include "browser_fixture.h"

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

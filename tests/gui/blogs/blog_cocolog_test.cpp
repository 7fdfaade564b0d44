/*
 * Runs the engine through PostByKind and LoginByKind against CocologBlogFake, using a row whose
 * kind is a Shift-JIS caption. It checks the sign-in and save bodies byte for byte, the order of
 * the pages opened, and the permalink taken from the editor shown after the save. SetUp fills four
 * service settings, including the full logout address that the engine opens right after the blog
 * page. CocologCategoryId and CocologPermalink are also tested directly on page text. Two tests
 * use OnceWhen to act once the saving page shows: one speeds program time past the save poll, and
 * the other sets the stop flag.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_cocolog_engine.h"
#include "blogs/blog_engine_steps.h"
#include "tests/fakes/blog_cocolog_fake.h"

#include "tests/support/once_when.h"

#include <optional>

using fakes::CocologBlogFake;

namespace {

// "日記" and "カテゴリーが選択されていません" in Shift-JIS.
const std::string kSjisDiary = "\x93\xfa\x8b\x4c";
const std::string kSjisNoCategory =
    "\x83\x4a\x83\x65\x83\x53\x83\x8a\x81\x5b\x82\xaa\x91\x49\x91\xf0\x82\xb3\x82"
    "\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1";

class CocologEngineTest : public BlogEngineFixture {
  protected:
    // cocologLogout is a full address, while the other three are origins. The order test later
    // compares the logout path against the /redirect request.
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.cocologLogout = fake.logoutAddress();
        services.cocologPortal = fake.origin(CocologBlogFake::kPortalHost);
        services.cocologSignIn = fake.origin(CocologBlogFake::kSignInHost);
        services.cocologAdmin = fake.origin(CocologBlogFake::kAdminHost);
    }

    // Unlike the other engines' rows, this one also carries the fake account's blogId. Comments
    // are switched on with "1".
    SiteRow Row() const {
        // "ココログ"
        SiteRow row =
            AccountRow(fake, "\x83\x52\x83\x52\x83\x8d\x83\x4f", fake.url(CocologBlogFake::kBlogHost, "/"));
        row.blogId = fake.account().blogId;
        row.comments = "1";
        return row;
    }

    // Post does not reset flgStop, so tests that may leave it set clear it themselves, as the
    // failure table does.
    std::string Post(const std::string& word = "Music") {
        BlogEngineContext ctx = Context(Row(), word);
        return PostByKind(Row().kind, ctx, kSjisTitle, kSjisBody);
    }

    std::vector<fakes::RecordedRequest> SavePosts() {
        return RequestsOf(fake.server(), "POST", CocologBlogFake::kAdminHost, "/t/app/weblog/post");
    }

    // An unreadable source reads as empty, so the check is false rather than an error while the
    // page is loading.
    bool ShowsSavingPage() {
        return ReadSource(*routines).value_or("").find("保存しています") != std::string::npos;
    }

    CocologBlogFake fake;
};

// The returned permalink is the fake's address for the first post of the month, built from the
// fake's blog host.
TEST_F(CocologEngineTest, PostSendsBothFormsByteForByteAndReturnsThePermalink) {
    const std::string posted = Post();
    EXPECT_EQ(posted, fake.url(CocologBlogFake::kBlogHost, "/2024/05/post-1.html"));

    const auto signIns = fake.server().requestsTo(CocologBlogFake::kSignInHost, "/pub/login.cgi");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].query, "service=cocologin");
    // Both tokens are read from the page and encoded, the csrf token too.
    EXPECT_EQ(signIns[0].body,
              "username=user@example.localhost&password=p%26ss%2Bw%3Drd%25%7E&op=login"
              "&back=https%3A%2F%2Fapp.cocolog.localhost%2Ft%2Fapp%3Fa%3D1%26b%3D2&csrf=c%2Bs%2Fr%3Df+1");

    const auto saves = SavePosts();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // magic_token is taken from the editor page and encoded. created_on stays empty, and
    // allow_comments follows the row's "1".
    EXPECT_EQ(saves[0].body,
              std::string("author_id=4021&blog_id=myblog&status_old=1&__mode=save_entry"
                          "&magic_token=m%2Bg%2Fc%3D1%262%7E&add_photo_id=&title=") +
                  kUtf8TitleEncoded + "&category_id=11&text=" + kUtf8BodyEncoded +
                  "&text_height=160&text_more=&excerpt=&keywords=&status=2&created_on=&sticky_post="
                  "&sticky_post-backup=&allow_comments=1&convert_breaks=1&allow_pings=0&to_ping_urls=");
    const auto entries = fake.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("title"), kUtf8Title);
    EXPECT_EQ(entries[0].fields.at("text"), kUtf8Body);
    // The permalink came from the editor shown again after the save.
    EXPECT_EQ(fake.server().requestsTo(CocologBlogFake::kAdminHost, "/t/app/weblog/post").back().query,
              "__mode=view&id=1&blog_id=myblog");
}

// Favicon fetches are the browser's own, so they are dropped before the engine's nine requests are
// compared in order.
TEST_F(CocologEngineTest, PostOpensThePagesInOrder) {
    ASSERT_NE(Post(), "");
    std::vector<std::string> opened;
    for (const auto& request : fake.server().requests())
        if (request.path != "/favicon.ico")
            opened.push_back(request.method + " " + request.host + request.path);
    const std::string admin = CocologBlogFake::kAdminHost;
    const std::vector<std::string> expected = {
        "GET myblog.cocolog.localhost/",
        "GET login.cocolog.localhost/redirect",
        "GET " + admin + "/t/app",
        "GET www.cocolog.localhost/login/",
        "POST login.cocolog.localhost/pub/login.cgi",
        "GET " + admin + "/t/app/weblog/manage",
        "GET " + admin + "/t/app/weblog/post",
        "POST " + admin + "/t/app/weblog/post",
        "GET " + admin + "/t/app/weblog/post",
    };
    EXPECT_EQ(opened, expected);
    // The redirect request's target must equal the logout address from "/redirect" onward, query
    // included, so the engine opens that address unchanged.
    const auto redirects = fake.server().requestsTo(CocologBlogFake::kSignInHost, "/redirect");
    ASSERT_EQ(redirects.size(), 1u);
    EXPECT_EQ(redirects[0].target, fake.logoutAddress().substr(fake.logoutAddress().find("/redirect")));
}

// The first select named "x" also has a Music option, with value 9. It is skipped because only the
// category select is read.
TEST_F(CocologEngineTest, CategoryIdComesFromTheOptionTheWordPicks) {
    const std::string page = "<select name=\"x\"><option value=\"9\">Music</option></select>\n"
                             "<select class=\"category\" name=\"category_id\">\n<option value=\"0\">" +
                             kSjisNoCategory +
                             "</option>\n<option value=\" 11 \">Music</option>\n<option value=\"12\">" +
                             kSjisDiary + "</option>\n</select><option value=\"99\">Later</option>";
    struct Case {
        std::string word;
        std::string id;
    };
    // A blank or empty word gives 0. So do "Later", which lies after </select>, and "Jazz", which
    // matches nothing. Unlike the theme helper in the other engine, no match does not fall back to
    // the last option.
    const Case cases[] = {{"Music", "11"},    {" \t", "0"},   {"", "0"},
                          {kSjisDiary, "12"}, {"Later", "0"}, {"Jazz", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(CocologCategoryId(page, c.word), c.id);
    }
    const std::string withoutNoCategory =
        "<select class=\"category\"><option value=\"5\">A</option></select>";
    // A list without the no-category option still gives 0 for an empty word, so the 0 need not
    // come from an option's value.
    EXPECT_EQ(CocologCategoryId(withoutNoCategory, ""), "0");
    EXPECT_EQ(CocologCategoryId("<p>no list</p>", "Music"), "0");
}

TEST_F(CocologEngineTest, PermalinkIsTheJsonStringValueWhenItIsAnHttpAddress) {
    struct Case {
        std::string page;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {R"({"permalink":"http://b.localhost/1.html"})", "http://b.localhost/1.html"},
        {R"({"permalink" : 1, "permalink": "x"})", std::nullopt},
        {R"({"permalink": " https:\/\/b.localhost\/2.html "})", "https://b.localhost/2.html"},
        {R"({"permalink":"","help":"http://help.localhost/"})", std::nullopt},
        {R"({"permalink":null,"next":"http://b.localhost/3.html"})", std::nullopt},
        {R"({"permalink":"ftp://b.localhost/4.html"})", std::nullopt},
        {R"({"permalink":"javascript:alert(1)//http://x"})", std::nullopt},
        {R"({"permalink":"http://"})", std::nullopt},
        {R"({"permalink":"http://b.localhost/\u0031"})", std::nullopt},
        {R"({"permalink":"http://b.localhost/open)", std::nullopt},
        {R"({"link":"http://b.localhost/5.html"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(CocologPermalink(c.page), c.address);
    }
}

TEST_F(CocologEngineTest, AnHttpsPermalinkWithEscapedSlashesIsTaken) {
    fake.setPermalink(CocologBlogFake::Permalink::EscapedHttps);
    const std::string address = fake.url(CocologBlogFake::kBlogHost, "/2024/05/post-1.html");
    // substr(4) drops "http", so the expected address is the plain permalink with "https" as its
    // scheme.
    EXPECT_EQ(Post(), "https" + address.substr(4));
}

TEST_F(CocologEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        CocologBlogFake::Permalink permalink;
        bool entryPosted;
    };
    // Empty knobs mean no failure from the server, so in the last case only the permalink's form
    // makes the post fail.
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), CocologBlogFake::Permalink::Plain, false},
        {"editor without its form", fakes::BlogFakeKnobs::DroppedMarker("editor"),
         CocologBlogFake::Permalink::Plain, false},
        {"editor that does not decode", fakes::BlogFakeKnobs::DroppedMarker("undecodable"),
         CocologBlogFake::Permalink::Plain, false},
        {"refused save: the editor again without a permalink", fakes::BlogFakeKnobs::RefusedPost(),
         CocologBlogFake::Permalink::Plain, true},
        {"saved editor without a permalink", fakes::BlogFakeKnobs::DroppedMarker("permalink"),
         CocologBlogFake::Permalink::Plain, true},
        {"permalink that is no address, an address further on",
         {},
         CocologBlogFake::Permalink::NotAnAddress,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        fake.setPermalink(c.permalink);
        // Reset per case, because Post leaves flgStop to the caller.
        routines->flgStop = false;
        EXPECT_EQ(Post(), "");
        EXPECT_EQ(SavePosts().size(), c.entryPosted ? 1u : 0u);
    }
}

// 180 pauses of 5 s make 900 s of program time. At a scale of 0.0002 that becomes 0.18 s of real
// time.
TEST_F(CocologEngineTest, ASaveThatNeverShowsTheEditorAgainFailsAfterTheLastPoll) {
    fake.setKnobs(fakes::BlogFakeKnobs::DroppedMarker("saved"));
    // Once the saving page shows, program time runs so fast that the 180 pauses of 5 s pass at once.
    OnceWhen(
        panel4.get(), [this] { return ShowsSavingPage(); }, [] { platform::SetTimeScaleForTests(0.0002); });
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(fake.entries().size(), 1u);
    // Running out of polls is not reported as a stop, so flgStop stays false even though the post
    // failed.
    EXPECT_FALSE(routines->flgStop);
}

// The entry is stored before the stop arrives. Stopping only ends the wait for the editor, which
// is then never requested.
TEST_F(CocologEngineTest, StopDuringTheSavePollFailsThePost) {
    OnceWhen(
        panel4.get(), [this] { return ShowsSavingPage(); }, [this] { routines->flgStop = true; });
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(fake.entries().size(), 1u);
    // The poll ended before the editor of the saved entry was asked for.
    for (const auto& request : fake.server().requestsTo(CocologBlogFake::kAdminHost, "/t/app/weblog/post"))
        EXPECT_EQ(request.query.find("__mode=view"), std::string::npos);
}

TEST_F(CocologEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

// After login the browser sits on the list_entries page for the row's blog, and no save is posted.
TEST_F(CocologEngineTest, LoginLeavesTheBrowserOnTheListOfEntries) {
    BlogEngineContext ctx = Context(Row());
    EXPECT_TRUE(LoginByKind(Row().kind, ctx));
    EXPECT_EQ(routines->LocationURL(),
              fake.url(CocologBlogFake::kAdminHost, "/t/app/weblog/post?__mode=list_entries&blog_id=myblog"));
    EXPECT_TRUE(SavePosts().empty());
}

} // namespace

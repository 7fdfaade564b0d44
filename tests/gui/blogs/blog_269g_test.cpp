/*
 * Tests the engine for BlogKind::G269 against a fake with separate service, member and blog hosts.
 * Post calls Post_269g directly, while login is reached through LoginByKind using the kind caption
 * stored in the row. The tests check the URL-encoded sign-in, the UTF-8 multipart article, the
 * exact order of pages opened, and how the row's flags and the category word become fields. They
 * also check which stage each failure reaches, judged by the article POSTs and list reads that
 * arrive, and a stop raised at two points. The address and category helpers are tested on their
 * own at the end.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_269g_engine.h"
#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_269g_fake.h"
#include "textutil/percent_encode.h"

#include "tests/support/once_when.h"

using fakes::G269BlogFake;

class G269EngineTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.g269Service = fake.origin(G269BlogFake::kServiceHost);
        services.g269Member = fake.origin(G269BlogFake::kMemberHost);
    }

    SiteRow Row() const {
        SiteRow row = AccountRow(fake, std::string(BlogKindCaption(BlogKind::G269)),
                                 fake.url(G269BlogFake::kBlogHost, "/"));
        row.blogId = fake.account().blogId;
        // Spaces around a flag are trimmed and a blank flag counts as off: " 1 " posts
        // accept_comment "1" and " " posts accept_tb "0".
        row.comments = " 1 ";
        row.trackbacks = " ";
        return row;
    }

    std::string Post(const SiteRow& row, const std::string& word = "Music") {
        // The stop flag is cleared so that a stop raised by an earlier test step does not end this
        // post at once.
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, word);
        return Post_269g(ctx, kSjisTitle, kSjisBody);
    }

    // Article POSTs and list reads are counted separately; together they show how far a failing
    // post got.
    std::vector<fakes::RecordedRequest> ArticlePosts() {
        return RequestsOf(fake.server(), "POST", G269BlogFake::kServiceHost,
                          "/pages/my/blog/article/regist/input");
    }
    std::vector<fakes::RecordedRequest> ListReads() {
        return RequestsOf(fake.server(), "GET", G269BlogFake::kServiceHost,
                          "/pages/my/blog/article/edit/list");
    }

    G269BlogFake fake;
};

TEST_F(G269EngineTest, PostSendsTheMultipartArticleInUtf8AndReturnsTheNewArticle) {
    EXPECT_EQ(Post(Row()), fake.articleAddress(1));

    const auto signIns = RequestsOf(fake.server(), "POST", G269BlogFake::kMemberHost, "/pages/openid/auth");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // The sign-in is URL-encoded: the password's "&", "+", "=", "%" and "~" are escaped, and
    // return_to is the fake's return address passed through PercentEncode.
    EXPECT_EQ(signIns[0].body, "email=user@example.localhost&password=p%26ss%2Bw%3Drd%25%7E&return_to=" +
                                   PercentEncode(fake.returnTo()));

    const auto posts = ArticlePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Content-Type"),
              "multipart/form-data; boundary=---------------------------7d7cb1e6031c");
    // The title and body arrive in UTF-8 although they were given in Shift-JIS. The expire fields
    // come from the fixture's fixed clock: tm_year 124 gives "2024", tm_mon 4 gives month "5", day
    // "7" and hour "0". For the word "Music" the category id is "702".
    const std::string expected =
        FormDataField("article__blog_id", "myblog") + FormDataField("img__blog_id", "myblog") +
        FormDataField("article__disp_flag", "1") + FormDataField("article__category_id", "702") +
        FormDataField("article__subject", kUtf8Title) + FormDataField("article__body", kUtf8Body) +
        FormDataField("genre_key", "210") + FormDataField("article__body_more", "") +
        FormDataField("article__excerpt", "") + FormDataField("ping_url", "") +
        FormDataField("article__affiliate_link", "1") + FormDataField("article__topics", "") +
        FormDataField("article__createstamp", "") + FormDataField("posted_build", "1") +
        FormDataField("article__accept_comment", "1") + FormDataField("article__accept_tb", "0") +
        FormDataField("article__convert_breaks", "1") + FormDataField("article__clickable_link", "1") +
        FormDataField("expire_year", "2024") + FormDataField("expire_month", "5") +
        FormDataField("expire_day", "7") + FormDataField("expire_hour", "0") +
        FormDataField("send_update_ping", "1") + FormDataEnd();
    EXPECT_EQ(posts[0].body, expected);
    ASSERT_EQ(fake.entries().size(), 1u);
}

TEST_F(G269EngineTest, PostOpensThePagesInOrder) {
    ASSERT_NE(Post(Row()), "");
    std::vector<std::string> opened;
    // Favicon requests are skipped so that the comparison covers only the pages the engine opens.
    for (const auto& request : fake.server().requests())
        if (request.path != "/favicon.ico")
            opened.push_back(request.method + " " + request.host + request.target);
    const std::string service = G269BlogFake::kServiceHost;
    const std::string returnPath = PercentEncode(fake.origin(G269BlogFake::kServiceHost));
    const std::string form = "/pages/my/blog/article/regist/input";
    // The blog address is opened first, then logout, the service root, login, the OpenID POST,
    // home, and the blog home pointing at the form. The form is fetched twice and posted, and the
    // list is read last to find the new article.
    const std::vector<std::string> expected = {
        "GET myblog.269g.localhost/",
        "GET " + service + "/pages/logout?return_path=" + returnPath,
        "GET " + service + "/",
        "GET " + service + "/pages/login/auth?return_path=" + returnPath +
            "%2Fpages%2Fmy%2Fhome%2F%3Fjustloggedin%3D1",
        "POST member.269g.localhost/pages/openid/auth",
        "GET " + service + "/pages/my/home/?justloggedin=1&via=openid",
        "GET " + service + "/pages/my/blog/home/?blog_id=myblog&goto=" + form,
        "GET " + service + form,
        "GET " + service + form,
        "POST " + service + form,
        "GET " + service + "/pages/my/blog/article/edit/list",
    };
    EXPECT_EQ(opened, expected);
}

// The blog address has no trailing slash yet still yields the same article address. An empty word
// falls back to the default category "700", an empty comments flag posts "0", and trackbacks "1"
// posts "1".
TEST_F(G269EngineTest, EmptyWordTakesTheDefaultWithoutQuotesAndAnAddressWithoutSlashGetsOne) {
    SiteRow row = Row();
    row.blogUrl = fake.origin(G269BlogFake::kBlogHost);
    row.comments = "";
    row.trackbacks = "1";
    EXPECT_EQ(Post(row, ""), fake.articleAddress(1));
    ASSERT_EQ(fake.entries().size(), 1u);
    const auto fields = fake.entries()[0].fields;
    EXPECT_EQ(fields.at("article__category_id"), "700");
    EXPECT_EQ(fields.at("article__accept_comment"), "0");
    EXPECT_EQ(fields.at("article__accept_tb"), "1");
}

TEST_F(G269EngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool articlePosted;
        bool listRead;
    };
    // The two flags show how far each failure gets. A failed login or a bad form stops before the
    // article POST. A refused post or a missing finish message stops after the POST but before the
    // list. A list without the article's line, or a blank id, fails after one list read.
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), false, false},
        {"form without its marker", fakes::BlogFakeKnobs::DroppedMarker("form"), false, false},
        {"form that is not UTF-8", fakes::BlogFakeKnobs::DroppedMarker("undecodable"), false, false},
        {"refused post", fakes::BlogFakeKnobs::RefusedPost(), true, false},
        {"answer without the finish message", fakes::BlogFakeKnobs::DroppedMarker("finish"), true, false},
        {"list without the article's line", fakes::BlogFakeKnobs::DroppedMarker("list"), true, true},
        {"newest line with a blank id", fakes::BlogFakeKnobs::DroppedMarker("id"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().clearRequests();
        // The knobs are replaced for each case, so one failure does not carry into the next.
        fake.setKnobs(c.knobs);
        EXPECT_EQ(Post(Row()), "");
        EXPECT_EQ(ArticlePosts().size(), c.articlePosted ? 1u : 0u);
        EXPECT_EQ(ListReads().size(), c.listRead ? 1u : 0u);
    }
}

TEST_F(G269EngineTest, StopDuringTheArticlePostFailsItAfterThePause) {
    TBrowserRoutines* browser = routines.get();
    // The hook runs when the fake receives the article. The stop is queued, so it is set from the
    // event loop while the engine waits out its pause after the POST.
    fake.setOnArticle([browser] {
        QMetaObject::invokeMethod(
            browser, [browser] { browser->flgStop = true; }, Qt::QueuedConnection);
    });
    // The post has arrived, yet the result is empty and the list is never read, because the stop
    // is checked before the list is read.
    EXPECT_EQ(Post(Row()), "");
    EXPECT_EQ(ArticlePosts().size(), 1u);
    EXPECT_TRUE(ListReads().empty());
    EXPECT_TRUE(routines->flgStop);
}

TEST_F(G269EngineTest, StopDuringTheSignInFailsThePostAfterItsPause) {
    // The stop is raised once the sign-in POST has been recorded. The post must then fail before
    // the blog home page or the article form is requested.
    OnceWhen(
        panel4.get(),
        [this] {
            return !RequestsOf(fake.server(), "POST", G269BlogFake::kMemberHost, "/pages/openid/auth")
                        .empty();
        },
        [this] { routines->flgStop = true; });
    EXPECT_EQ(Post(Row()), "");
    EXPECT_TRUE(RequestsOf(fake.server(), "GET", G269BlogFake::kServiceHost, "/pages/my/blog/home/").empty());
    EXPECT_TRUE(ArticlePosts().empty());
}

TEST_F(G269EngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

// Login ends on the article list. With a failed login set on the same context, the next login
// returns false.
TEST_F(G269EngineTest, LoginLeavesTheBrowserOnTheArticleList) {
    BlogEngineContext ctx = Context(Row());
    EXPECT_TRUE(LoginByKind(Row().kind, ctx));
    EXPECT_EQ(routines->LocationURL(),
              fake.url(G269BlogFake::kServiceHost, "/pages/my/blog/article/edit/list"));
    fake.setKnobs(fakes::BlogFakeKnobs::FailedLogin());
    EXPECT_FALSE(LoginByKind(Row().kind, ctx));
}

// A word matching an option's text picks that option's trimmed value (" 7 " becomes "7"), and "6"
// picks the option whose value is 6. An empty or unmatched word falls back to the hidden input's
// "5". Unquoted values end at a space or at ">".
TEST(G269CategoryIdTest, TheFirstOptionWithTheWordElseTheDefaultValueWithoutQuotes) {
    const std::string page = Sjis("<input type=\"hidden\" name=\"article__category_id\" value=\"5\" />\n"
                                  "<select name=\"article__category_id\">\n"
                                  "<option value=\"6\">日記</option>\n<option value=\" 7 \">音楽</option>\n"
                                  "</select>\n");
    EXPECT_EQ(G269CategoryId(page, Sjis("音楽")), "7");
    EXPECT_EQ(G269CategoryId(page, "6"), "6");
    EXPECT_EQ(G269CategoryId(page, ""), "5");
    EXPECT_EQ(G269CategoryId(page, "none"), "5");
    EXPECT_EQ(G269CategoryId("<input name=\"article__category_id\" value=8 id=c>", ""), "8");
    EXPECT_EQ(G269CategoryId("<input name=\"article__category_id\" value=9>", ""), "9");
}

// The return path escapes ":", "/", "?" and "=", as in "%3A%2F%2F". The article address trims the
// blog address and adds a slash only when one is missing, so both calls give
// ".../article/12.html".
TEST(G269AddressTest, ReturnPathsAndArticleAddresses) {
    EXPECT_EQ(G269ReturnPath("http://269g.localhost:81/a?b=c"),
              "http%3A%2F%2F269g.localhost%3A81%2Fa%3Fb%3Dc");
    EXPECT_EQ(G269ArticleAddress(" http://b.localhost/ ", "12"), "http://b.localhost/article/12.html");
    EXPECT_EQ(G269ArticleAddress("http://b.localhost", "12"), "http://b.localhost/article/12.html");
}

/*
 * Tests the livedoor blog engine against a local fake that serves its member sign-in, admin and
 * blog hosts. SetUp points the livedoor service settings at the fake, and Row builds a site row
 * from the fake's account. Post then drives the whole engine through PostByKind. The tests check
 * the sign-in query, the exact multipart article form in EUC-JP, and taking the blog id from the
 * page when the row has none. They also check that every failure returns an empty address and that
 * login ends on the article list.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_livedoor_engine.h"
#include "tests/fakes/blog_livedoor_fake.h"

using fakes::LivedoorBlogFake;

namespace {

// The ".save" button's label in EUC-JP.
const std::string kEucSave = "\xa4\xb3\xa4\xce\xc6\xe2\xcd\xc6\xa4\xc7\xc5\xea\xb9\xc6\xa4\xb9\xa4\xeb";

} // namespace

class LivedoorEngineTest : public BlogEngineFixture {
  protected:
    // The base SetUp runs first, so the fixture's services exist before the two livedoor hosts are
    // overridden with the fake's origins.
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.livedoorBlogAdmin = fake.origin(LivedoorBlogFake::kAdminHost);
        services.livedoorMember = fake.origin(LivedoorBlogFake::kMemberHost);
    }

    SiteRow Row() const {
        SiteRow row = AccountRow(fake, "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41",
                                 fake.url(LivedoorBlogFake::kBlogHost, "/"));
        // The spaces around the id are deliberate. The first test expects the blog_id field as
        // "myblog", so the engine must trim them before use.
        row.blogId = " " + fake.account().blogId + " ";
        // Trackbacks are on and comments are left unset, which is why the form carries allow_ping
        // 1 and allow_comment 0.
        row.trackbacks = "1";
        return row;
    }

    std::string Post(const SiteRow& row, const std::string& word = "Music") {
        // The stop flag is cleared before each post, so a stop left by an earlier case in a loop
        // cannot cut this run short.
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, word);
        return PostByKind(row.kind, ctx, kSjisTitle, kSjisBody);
    }

    // Only POSTs to the article-add path count. The GETs that load the form and the sign-in POST
    // on the member host are ignored.
    std::vector<fakes::RecordedRequest> ArticlePosts() {
        return RequestsOf(fake.server(), "POST", LivedoorBlogFake::kAdminHost, "/cms/article/add");
    }

    LivedoorBlogFake fake;
};

TEST_F(LivedoorEngineTest, PostSendsTheMultipartArticleInEucJpAndReturnsTheNewArticle) {
    EXPECT_EQ(Post(Row()), fake.url(LivedoorBlogFake::kBlogHost, "/archives/1.html"));

    const auto signIns = fake.server().requestsTo(LivedoorBlogFake::kMemberHost, "/login/");
    ASSERT_FALSE(signIns.empty());
    // The sign-in page is reached with .next set to the admin /cms/ address, percent-encoded and
    // including the fake's port, and with .sv=blog.
    EXPECT_EQ(signIns[0].query, ".next=http%3A%2F%2F" + std::string(LivedoorBlogFake::kAdminHost) + "%3A" +
                                    std::to_string(fake.server().port()) + "%2Fcms%2F&.sv=blog");

    const auto posts = ArticlePosts();
    ASSERT_EQ(posts.size(), 1u);
    // The boundary is a fixed string, so the expected body below can be built field by field.
    EXPECT_EQ(posts[0].header("Content-Type"),
              "multipart/form-data; boundary=---------------------------7d7cb1e6031c");
    // Field order and every empty field matter, since the body is compared byte for byte. Title
    // and body arrive in Shift-JIS and must be sent in EUC-JP. category_id1 is 102 for the word
    // "Music".
    const std::string expected =
        FormDataField("blog_id", "myblog") + FormDataField("reload", "0") +
        FormDataField("title", kEucTitle) + FormDataField("category_id1", "102") +
        FormDataField("category_id2", "") + FormDataField("tag", "") + FormDataField("body", kEucBody) +
        FormDataField("file", "") + FormDataField("rating", "") + FormDataField("rating_icon", "star") +
        FormDataField("trackback_ping_url", "") + FormDataField("advanced", "1") +
        FormDataField("body_more", "") + FormDataField("excerpt", "") + FormDataField("status", "1") +
        FormDataField("regist_datetime_YYYY", "") + FormDataField("regist_datetime_MM", "") +
        FormDataField("regist_datetime_DD", "") + FormDataField("regist_datetime_H", "") +
        FormDataField("regist_datetime_M", "") + FormDataField("format", "0") +
        FormDataField("allow_comment", "0") + FormDataField("allow_ping", "1") +
        FormDataField(".save", kEucSave) + FormDataEnd();
    EXPECT_EQ(posts[0].body, expected);

    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("title"), kEucTitle);
}

// With no blog id and an empty word, the id is read from the page after signing in and
// category_id1 stays empty.
TEST_F(LivedoorEngineTest, RowWithoutBlogIdTakesItFromThePageAfterSigningIn) {
    SiteRow row = Row();
    row.blogId = "";
    EXPECT_EQ(Post(row, ""), fake.url(LivedoorBlogFake::kBlogHost, "/archives/1.html"));
    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("blog_id"), "myblog");
    EXPECT_EQ(fake.entries()[0].fields.at("category_id1"), "");
}

// Each case breaks one step; the article POST is only sent when login and the form succeed.
TEST_F(LivedoorEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool articlePosted;
    };
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), false},
        {"refused post", fakes::BlogFakeKnobs::RefusedPost(), true},
        {"form without its marker", fakes::BlogFakeKnobs::DroppedMarker("form"), false},
    };
    // An older article is listed all the time; it must never be reported as the new one.
    fake.addEntry({{}, fake.url(LivedoorBlogFake::kBlogHost, "/archives/0.html")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared per case so ArticlePosts counts only this case's POST, while the
        // old entry added above stays listed throughout.
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        EXPECT_EQ(Post(Row()), "");
        EXPECT_EQ(ArticlePosts().size(), c.articlePosted ? 1u : 0u);
    }
}

TEST_F(LivedoorEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

// Even without a blog id in the row, login lands on the article list for the id found on the page.
TEST_F(LivedoorEngineTest, LoginLeavesTheBrowserOnTheListOfArticles) {
    SiteRow row = Row();
    row.blogId = "";
    BlogEngineContext ctx = Context(row);
    EXPECT_TRUE(LoginByKind(row.kind, ctx));
    EXPECT_EQ(routines->LocationURL(),
              fake.url(LivedoorBlogFake::kAdminHost, "/cms/article/?blog_id=myblog"));
}

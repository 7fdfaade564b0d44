/*
 * Tests the engine that a row's kind selects, against a fake that serves separate admin, member
 * and blog hosts. The fixture points the service settings at the fake, and Post sends the shared
 * Shift-JIS title and body through PostByKind. The recorded requests are then checked: the sign-in
 * query, the multipart article encoded in EUC-JP, and what reaches the fake for each kind of
 * failure. LoginByKind is checked separately for the page it leaves the browser on.
 */
#include "blog_engine_fixture.h"

#include "services/blog_livedoor_engine.h"
#include "tests/fakes/blog_livedoor_fake.h"

using fakes::LivedoorBlogFake;

namespace {

// The article's title, body and ".save" label in EUC-JP.
const std::string kEucTitle = "\xc6\xb0\xb2\xe8 & \xa5\xc6\xa5\xb9\xa5\xc8+1=100% ~ \xa4\xde\xa4\xc8\xa4\xe1";
const std::string kEucBody = "<p>\xcb\xdc\xca\xb8 & a+b=c 50% ~ \xbd\xaa\xa4\xef\xa4\xea</p>";
const std::string kEucSave = "\xa4\xb3\xa4\xce\xc6\xe2\xcd\xc6\xa4\xc7\xc5\xea\xb9\xc6\xa4\xb9\xa4\xeb";

// Builds one multipart part. The opening line is "--" followed by the boundary that the
// Content-Type header names, and each line ends in CRLF as the form-data format requires.
std::string Part(const std::string& name, const std::string& value) {
    return "-----------------------------7d7cb1e6031c\r\nContent-Disposition: form-data; name=\"" + name +
           "\"\r\n\r\n" + value + "\r\n";
}

} // namespace

class LivedoorEngineTest : public BlogEngineFixture {
  protected:
    // The base set-up runs first, so the service settings exist before they are redirected to the
    // fake's hosts.
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.livedoorBlogAdmin = fake.origin(LivedoorBlogFake::kAdminHost);
        services.livedoorMember = fake.origin(LivedoorBlogFake::kMemberHost);
    }

    SiteRow Row() const {
        SiteRow row;
        // The kind is what PostByKind and LoginByKind dispatch on.
        row.kind = "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41";
        row.blogUrl = fake.url(LivedoorBlogFake::kBlogHost, "/");
        row.loginId = fake.account().loginId;
        row.password = fake.account().password;
        // The spaces around the id must not reach the posted blog_id, which the first test expects
        // to be plain "myblog".
        row.blogId = " " + fake.account().blogId + " ";
        // The row's trackbacks value of "1" is expected to appear as allow_ping "1" in the
        // article.
        row.trackbacks = "1";
        return row;
    }

    std::string Post(const SiteRow& row, const std::string& word = "Music") {
        // The stop flag is cleared so that a stop left over from an earlier post cannot end this
        // one.
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, word);
        return PostByKind(row.kind, ctx, kSjisTitle, kSjisBody);
    }

    // Only POSTs to the add path count as articles; GETs of the form page at the same path are
    // left out.
    std::vector<fakes::RecordedRequest> ArticlePosts() {
        std::vector<fakes::RecordedRequest> posts;
        for (const auto& request : fake.server().requestsTo(LivedoorBlogFake::kAdminHost, "/cms/article/add"))
            if (request.method == "POST")
                posts.push_back(request);
        return posts;
    }

    LivedoorBlogFake fake;
};

TEST_F(LivedoorEngineTest, PostSendsTheMultipartArticleInEucJpAndReturnsTheNewArticle) {
    EXPECT_EQ(Post(Row()), fake.url(LivedoorBlogFake::kBlogHost, "/archives/1.html"));

    const auto signIns = fake.server().requestsTo(LivedoorBlogFake::kMemberHost, "/login/");
    ASSERT_FALSE(signIns.empty());
    // The sign-in query carries the admin "/cms/" address, port included, percent-encoded in
    // ".next".
    EXPECT_EQ(signIns[0].query, ".next=http%3A%2F%2F" + std::string(LivedoorBlogFake::kAdminHost) + "%3A" +
                                    std::to_string(fake.server().port()) + "%2Fcms%2F&.sv=blog");

    const auto posts = ArticlePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Content-Type"),
              "multipart/form-data; boundary=---------------------------7d7cb1e6031c");
    // The parts must appear in exactly this order. For the word "Music" the fake's category id is
    // "102", and the closing boundary adds "--" after the boundary.
    const std::string expected =
        Part("blog_id", "myblog") + Part("reload", "0") + Part("title", kEucTitle) +
        Part("category_id1", "102") + Part("category_id2", "") + Part("tag", "") + Part("body", kEucBody) +
        Part("file", "") + Part("rating", "") + Part("rating_icon", "star") + Part("trackback_ping_url", "") +
        Part("advanced", "1") + Part("body_more", "") + Part("excerpt", "") + Part("status", "1") +
        Part("regist_datetime_YYYY", "") + Part("regist_datetime_MM", "") + Part("regist_datetime_DD", "") +
        Part("regist_datetime_H", "") + Part("regist_datetime_M", "") + Part("format", "0") +
        Part("allow_comment", "0") + Part("allow_ping", "1") + Part(".save", kEucSave) +
        "-----------------------------7d7cb1e6031c--\r\n";
    EXPECT_EQ(posts[0].body, expected);

    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("title"), kEucTitle);
}

// With an empty blog id the engine reads "myblog" from the page it reaches after signing in, and
// an empty word leaves category_id1 empty.
TEST_F(LivedoorEngineTest, RowWithoutBlogIdTakesItFromThePageAfterSigningIn) {
    SiteRow row = Row();
    row.blogId = "";
    EXPECT_EQ(Post(row, ""), fake.url(LivedoorBlogFake::kBlogHost, "/archives/1.html"));
    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("blog_id"), "myblog");
    EXPECT_EQ(fake.entries()[0].fields.at("category_id1"), "");
}

TEST_F(LivedoorEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool articlePosted;
    };
    // Only a refused post gets as far as sending the article; a failed login or a form without its
    // marker stops before it.
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), false},
        {"refused post", fakes::BlogFakeKnobs::RefusedPost(), true},
        {"form without its marker", fakes::BlogFakeKnobs::DroppedMarker("form"), false},
    };
    // An older article is listed all the time; it must never be reported as the new one.
    fake.addEntry({{}, fake.url(LivedoorBlogFake::kBlogHost, "/archives/0.html")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and knobs are reset for each case, so the counts below belong to that case
        // alone.
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        EXPECT_EQ(Post(Row()), "");
        EXPECT_EQ(ArticlePosts().size(), c.articlePosted ? 1u : 0u);
    }
}

// Neither posting nor logging in reaches the fake when the blog address does not answer, so the
// blog address is tried before any service page.
TEST_F(LivedoorEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    SiteRow row = Row();
    row.blogUrl = kDeadBlogAddress;
    BlogEngineContext ctx = Context(row);
    EXPECT_EQ(PostByKind(row.kind, ctx, kSjisTitle, kSjisBody), "");
    EXPECT_FALSE(LoginByKind(row.kind, ctx));
    EXPECT_TRUE(fake.server().requests().empty());
}

TEST_F(LivedoorEngineTest, LoginLeavesTheBrowserOnTheListOfArticles) {
    SiteRow row = Row();
    row.blogId = "";
    BlogEngineContext ctx = Context(row);
    // Even without a blog id in the row, login finds "myblog" and ends on that blog's list of
    // articles.
    EXPECT_TRUE(LoginByKind(row.kind, ctx));
    EXPECT_EQ(routines->LocationURL(),
              fake.url(LivedoorBlogFake::kAdminHost, "/cms/article/?blog_id=myblog"));
}

/*
 * Tests the Seesaa engine, which fills the article form in the browser rather than building a
 * request body. SetUp points the Seesaa service setting at the fake, and Post runs PostByKind with
 * a chosen category word and body. The tests check the fields the fake stored, the encoded sign-in
 * body, the fallback to the first category, and that failures give an empty address.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "tests/fakes/blog_seesaa_fake.h"

using fakes::SeesaaBlogFake;

class SeesaaEngineTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.seesaaBlog = fake.origin(SeesaaBlogFake::kHost);
    }

    SiteRow Row() const {
        SiteRow row = AccountRow(fake, "Seesaa", fake.url(SeesaaBlogFake::kBlogHost, "/"));
        row.blogId = fake.account().blogId;
        // Comments are on and trackbacks unset, giving accept_comment 1 and accept_tb 0.
        row.comments = "1";
        return row;
    }

    std::string Post(const std::string& word, const std::string& body = kSjisBody) {
        routines->flgStop = false;
        BlogEngineContext ctx = Context(Row(), word);
        return PostByKind("Seesaa", ctx, kSjisTitle, body);
    }

    SeesaaBlogFake fake;
};

TEST_F(SeesaaEngineTest, PostFillsTheFormInTheBrowserAndReturnsTheArticlesAddress) {
    // Both "<br />" and "<br>" are dropped from the body while the CRLF stays, and convert_breaks
    // is 1, so the service turns the line breaks back into breaks.
    EXPECT_EQ(Post("Music", kSjisBody + "<br />\r\nline<br>"),
              fake.url(SeesaaBlogFake::kBlogHost, "/article/1.html"));
    ASSERT_EQ(fake.entries().size(), 1u);
    const auto entries = fake.entries();
    const auto& fields = entries[0].fields;
    EXPECT_EQ(fields.at("article__subject"), kUtf8Title);
    EXPECT_EQ(fields.at("article__body"), kUtf8Body + "\r\nline");
    // "Music" selects category 12; an empty word falls back to the first option, 11.
    EXPECT_EQ(fields.at("article__category_id"), "12");
    EXPECT_EQ(fields.at("article__accept_comment"), "1");
    EXPECT_EQ(fields.at("article__accept_tb"), "0");
    EXPECT_EQ(fields.at("article__convert_breaks"), "1");

    const auto signIns = fake.server().requestsTo(SeesaaBlogFake::kHost, "/cms/login");
    ASSERT_EQ(signIns.size(), 1u);
    // Every reserved character in the email and password is percent-encoded in the one sign-in
    // POST.
    EXPECT_EQ(signIns[0].body, "email=user%40example.localhost&password=p%26ss%2Bw%3Drd%25%7E");
}

TEST_F(SeesaaEngineTest, EmptyWordTakesTheFirstOption) {
    EXPECT_FALSE(Post("").empty());
    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("article__category_id"), "11");
}

// Cases share one fake without clearing, so an old entry with the same UTF-8 title stays listed
// through every case.
TEST_F(SeesaaEngineTest, FailuresEndInAnEmptyAddress) {
    // An older article of the same title is listed all the time; it must never be taken for the new one.
    fake.addEntry(
        {{{"article__subject", kUtf8Title}}, fake.url(SeesaaBlogFake::kBlogHost, "/article/0.html")});
    const std::pair<const char*, fakes::BlogFakeKnobs> cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin()},
        {"refused post", fakes::BlogFakeKnobs::RefusedPost()},
        {"form without its subject", fakes::BlogFakeKnobs::DroppedMarker("form")},
    };
    for (const auto& [name, knobs] : cases) {
        SCOPED_TRACE(name);
        fake.setKnobs(knobs);
        EXPECT_EQ(Post("Music"), "");
    }
    // Only the pre-listed entry remains, so no failing case stored an article.
    EXPECT_EQ(fake.entries().size(), 1u);
}

TEST_F(SeesaaEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

// Login alone ends on the service's article list.
TEST_F(SeesaaEngineTest, LoginLeavesTheBrowserOnTheListOfArticles) {
    BlogEngineContext ctx = Context(Row());
    EXPECT_TRUE(LoginByKind("Seesaa", ctx));
    EXPECT_EQ(routines->LocationURL(), fake.url(SeesaaBlogFake::kHost, "/cms/article/edit/list"));
}

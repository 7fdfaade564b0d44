/*
 * Runs one video hit through the manual posting flow against the Seesaa fake. It checks the posted
 * subject, body and article address and the tweet that follows, or that each failing case posts
 * nothing and tweets nothing.
 */
#include "run_blog_fixture.h"

#include "tests/fakes/blog_seesaa_fake.h"

namespace {

using fakes::SeesaaBlogFake;

// Manual runs of one video hit to the Seesaa fake.
class RunBlogSeesaaTest : public RunBlogFixture<SeesaaBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        // Set after the base SetUp, so the form already exists and its Seesaa requests go to the
        // fake.
        form->Services.seesaaBlog = blog.origin(SeesaaBlogFake::kHost);
    }

    SiteRow Row() const { return BlogRow("Seesaa", blog.url(SeesaaBlogFake::kBlogHost, "/")); }
};

TEST_F(RunBlogSeesaaTest, APostedArticleIsTweetedWithItsAddress) {
    RunTo(Row());

    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("article__subject"), kVideoTitle);
    EXPECT_NE(entries[0].fields.at("article__body").find("v1"), std::string::npos);
    // The first article the fake stores gets the number 1 in its address.
    EXPECT_EQ(entries[0].address, blog.url(SeesaaBlogFake::kBlogHost, "/article/1.html"));
    ExpectTweeted(entries[0].address);
}

TEST_F(RunBlogSeesaaTest, AFailedPostIsReportedAndNotTweeted) {
    ExpectEachRunFails(Row(), FailedLoginRefusedPostDeadAddress());
    EXPECT_TRUE(blog.entries().empty());
}

} // namespace

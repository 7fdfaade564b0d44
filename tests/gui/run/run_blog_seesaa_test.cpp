/*
 * Runs one YouTube hit to the Seesaa fake. A stored article must be tweeted with its
 * /article/1.html address. A failed login, a refused post or a dead blog address must leave the
 * blog without an entry and nothing tweeted.
 */
#include "tests/gui/run/run_blog_fixture.h"

#include "tests/fakes/blog_seesaa_fake.h"

namespace {

using fakes::SeesaaBlogFake;

// Manual runs of one video hit to the Seesaa fake.
class RunBlogSeesaaTest : public RunBlogFixture<SeesaaBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        // One host setting covers the whole service.
        form->Services.seesaaBlog = blog.origin(SeesaaBlogFake::kHost);
    }

    SiteRow Row() const { return BlogRow("Seesaa", blog.url(SeesaaBlogFake::kBlogHost, "/")); }
};

TEST_F(RunBlogSeesaaTest, APostedArticleIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("article__subject", kVideoTitle, "article__body",
                                blog.url(SeesaaBlogFake::kBlogHost, "/article/1.html"));
}

TEST_F(RunBlogSeesaaTest, AFailedPostIsReportedAndNotTweeted) {
    ExpectEachRunFails(Row(), FailedLoginRefusedPostDeadAddress());
    EXPECT_TRUE(blog.entries().empty());
}

} // namespace

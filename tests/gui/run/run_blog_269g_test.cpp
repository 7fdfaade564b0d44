#include "tests/gui/run/run_blog_fixture.h"

#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_269g_fake.h"

namespace {

using fakes::G269BlogFake;

// Manual runs of one video hit to the 269g fake.
class RunBlog269gTest : public RunBlogFixture<G269BlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.g269Service = blog.origin(G269BlogFake::kServiceHost);
        form->Services.g269Member = blog.origin(G269BlogFake::kMemberHost);
    }

    // The blog's address as stored without its closing "/".
    SiteRow Row() const {
        return BlogRow(std::string(BlogKindCaption(BlogKind::G269)), blog.origin(G269BlogFake::kBlogHost));
    }
};

TEST_F(RunBlog269gTest, APostedArticleIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("article__subject", kVideoTitle, "article__body", blog.articleAddress(1));
}

TEST_F(RunBlog269gTest, AFailedPostIsReportedAndNotTweeted) {
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"answer without the finish message", fakes::BlogFakeKnobs::DroppedMarker("finish")});
    cases.push_back({"list without the article's line", fakes::BlogFakeKnobs::DroppedMarker("list")});
    ExpectEachRunFails(Row(), cases);
    // The two posts the service stored were still not reported as posted.
    EXPECT_EQ(blog.entries().size(), 2u);
}

} // namespace

#include "tests/gui/run/run_blog_fixture.h"

#include "tests/fakes/blog_livedoor_fake.h"

namespace {

using fakes::LivedoorBlogFake;

// The kind caption "ライブドア" as the blog list holds it (Shift-JIS).
const std::string kLivedoorKind = "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41";

// Manual runs of one video hit to the livedoor fake.
class RunBlogLivedoorTest : public RunBlogFixture<LivedoorBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.livedoorBlogAdmin = blog.origin(LivedoorBlogFake::kAdminHost);
        form->Services.livedoorMember = blog.origin(LivedoorBlogFake::kMemberHost);
    }

    SiteRow Row() const { return BlogRow(kLivedoorKind, blog.url(LivedoorBlogFake::kBlogHost, "/")); }
};

TEST_F(RunBlogLivedoorTest, APostedArticleIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("title", kEucTitle, "body",
                                blog.url(LivedoorBlogFake::kBlogHost, "/archives/1.html"));
}

TEST_F(RunBlogLivedoorTest, AFailedPostIsReportedAndNotTweeted) {
    ExpectEachRunFails(Row(), FailedLoginRefusedPostDeadAddress());
    EXPECT_TRUE(blog.entries().empty());
}

} // namespace

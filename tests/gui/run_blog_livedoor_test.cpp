#include "run_blog_fixture.h"

#include "tests/fakes/blog_livedoor_fake.h"

namespace {

using fakes::LivedoorBlogFake;

// The kind caption "ライブドア" as the blog list holds it (Shift-JIS).
const std::string kLivedoorKind = "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41";
// The video's title as the service receives it (EUC-JP).
const std::string kEucTitle = "\xc6\xb0\xb2\xe8 & \xa5\xc6\xa5\xb9\xa5\xc8+1=100% ~ \xa4\xde\xa4\xc8\xa4\xe1";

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

    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("title"), kEucTitle);
    EXPECT_NE(entries[0].fields.at("body").find("v1"), std::string::npos);
    EXPECT_EQ(entries[0].address, blog.url(LivedoorBlogFake::kBlogHost, "/archives/1.html"));
    ExpectTweeted(entries[0].address);
}

TEST_F(RunBlogLivedoorTest, AFailedPostIsReportedAndNotTweeted) {
    ExpectEachRunFails(Row(), FailedLoginRefusedPostDeadAddress());
    EXPECT_TRUE(blog.entries().empty());
}

} // namespace

#include "tests/gui/run/run_blog_fixture.h"

#include "tests/fakes/blog_cocolog_fake.h"

namespace {

using fakes::CocologBlogFake;

// The kind caption "ココログ" as the blog list holds it (Shift-JIS).
const std::string kCocologKind = "\x83\x52\x83\x52\x83\x8d\x83\x4f";

// Manual runs of one video hit to the Cocolog fake.
class RunBlogCocologTest : public RunBlogFixture<CocologBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.cocologLogout = blog.logoutAddress();
        form->Services.cocologPortal = blog.origin(CocologBlogFake::kPortalHost);
        form->Services.cocologSignIn = blog.origin(CocologBlogFake::kSignInHost);
        form->Services.cocologAdmin = blog.origin(CocologBlogFake::kAdminHost);
    }

    SiteRow Row() const { return BlogRow(kCocologKind, blog.url(CocologBlogFake::kBlogHost, "/")); }
};

TEST_F(RunBlogCocologTest, ASavedEntryIsTweetedWithItsPermalink) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("title", kVideoTitle, "text",
                                blog.url(CocologBlogFake::kBlogHost, "/2024/05/post-1.html"));
}

TEST_F(RunBlogCocologTest, AFailedPostIsReportedAndNotTweeted) {
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"saved editor without a permalink", fakes::BlogFakeKnobs::DroppedMarker("permalink")});
    ExpectEachRunFails(Row(), cases);
    // Only the save whose permalink was missing was stored.
    EXPECT_EQ(blog.entries().size(), 1u);
}

} // namespace

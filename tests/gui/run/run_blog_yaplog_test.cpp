#include "tests/gui/run/run_blog_fixture.h"

#include "tests/fakes/blog_yaplog_fake.h"

namespace {

using fakes::YaplogBlogFake;

// The kind caption "ヤプログ" as the blog list holds it (Shift-JIS).
const std::string kYaplogKind = "\x83\x84\x83\x76\x83\x8d\x83\x4f";

// Manual runs of one video hit to the Yaplog fake.
class RunBlogYaplogTest : public RunBlogFixture<YaplogBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.yaplog = blog.origin(YaplogBlogFake::kHost);
        form->Services.yaplogSignIn = blog.origin(YaplogBlogFake::kHost);
    }

    SiteRow Row() const { return BlogRow(kYaplogKind, blog.blogAddress()); }
};

TEST_F(RunBlogYaplogTest, ASavedEntryIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("title", kSjisTitle, "body",
                                blog.url(YaplogBlogFake::kHost, "/myblog/archive/1001"));
}

TEST_F(RunBlogYaplogTest, AFailedPostIsReportedAndNotTweeted) {
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"editor without an entry id", fakes::BlogFakeKnobs::DroppedMarker("entry_id")});
    cases.push_back({"save page without done_box", fakes::BlogFakeKnobs::DroppedMarker("done")});
    ExpectEachRunFails(Row(), cases);
    // Only the save whose page lacked done_box was stored; nothing was saved without an entry id.
    EXPECT_EQ(blog.entries().size(), 1u);
}

} // namespace

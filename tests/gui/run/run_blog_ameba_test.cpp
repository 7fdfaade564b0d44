#include "tests/gui/run/run_blog_fixture.h"

#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_ameba_fake.h"

namespace {

using fakes::AmebaBlogFake;

// Manual runs of one video hit to the Ameba fake.
class RunBlogAmebaTest : public RunBlogFixture<AmebaBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.amebaPortal = blog.origin(AmebaBlogFake::kPortalHost);
        form->Services.amebaBlogAdmin = blog.origin(AmebaBlogFake::kAdminHost);
        form->Services.amebaEntries = blog.origin(AmebaBlogFake::kEntryHost);
    }

    SiteRow Row() const {
        return BlogRow(std::string(BlogKindCaption(BlogKind::AMEBLO)),
                       blog.url(AmebaBlogFake::kEntryHost, "/myblog/"));
    }
};

TEST_F(RunBlogAmebaTest, APostedEntryIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("entry_title", kVideoTitle, "entry_text", blog.entryAddress(1));
}

TEST_F(RunBlogAmebaTest, AFailedPostIsReportedAndNotTweeted) {
    // An older entry is listed all the time; it must never be taken for the new one.
    blog.addEntry({{}, blog.entryAddress(0)});
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"entry list without its marker", fakes::BlogFakeKnobs::DroppedMarker("list")});
    ExpectEachRunFails(Row(), cases);
    // Only the post whose list could not be read reached the blog.
    EXPECT_EQ(blog.entries().size(), 2u);
}

} // namespace

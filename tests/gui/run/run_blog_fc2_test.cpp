#include "tests/gui/run/run_blog_fixture.h"

#include "tests/fakes/blog_fc2_fake.h"

namespace {

using fakes::Fc2BlogFake;

// Manual runs of one video hit to the FC2 fake.
class RunBlogFc2Test : public RunBlogFixture<Fc2BlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.fc2Account = blog.origin(Fc2BlogFake::kAccountHost);
        form->Services.fc2SignIn = blog.origin(Fc2BlogFake::kSignInHost);
        form->Services.fc2BlogPortal = blog.origin(Fc2BlogFake::kPortalHost);
        form->Services.fc2BlogAdmin = blog.origin(Fc2BlogFake::kAdminHost);
        form->Services.fc2BlogControl = blog.origin(Fc2BlogFake::kControlHost);
    }

    SiteRow Row() const { return BlogRow("FC2", blog.url(Fc2BlogFake::kBlogHost, "/")); }
};

TEST_F(RunBlogFc2Test, APostedEntryIsTweetedWithItsAddress) {
    SiteRow row = Row();
    row.videoSize = kVideoSizeSmall;
    form->eCateWord->setEditText(QStringLiteral("Music"));
    RunTo(row);

    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("entry[title]"), kVideoTitle);
    EXPECT_EQ(entries[0].fields.at("entry[category]"), "12"); // <OPTION value=12 selected>Music
    EXPECT_NE(entries[0].fields.at("entry[body]").find("width=\"300\" height=\"240\""), std::string::npos);
    EXPECT_EQ(entries[0].address, blog.url(Fc2BlogFake::kBlogHost, "/blog-entry-1.html"));
    ExpectTweeted(entries[0].address);
    // The size stays with that post: the hit keeps its placeholders for the next blog.
    EXPECT_NE(form->slMv_Y[0].find("###W###"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Etc("posted.log")));
}

TEST_F(RunBlogFc2Test, AFailedPostIsReportedAndNotTweeted) {
    // An older entry is listed all the time; it must never be taken for the new one.
    blog.addEntry({{}, blog.url(Fc2BlogFake::kBlogHost, "/blog-entry-0.html")});
    // A refused sign-in fails the post like any other failure: the run ends normally, not as stopped.
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"list without oldlog_list", fakes::BlogFakeKnobs::DroppedMarker("list")});
    ExpectEachRunFails(Row(), cases);
    // Only the post whose list could not be read reached the blog.
    EXPECT_EQ(blog.entries().size(), 2u);
}

} // namespace

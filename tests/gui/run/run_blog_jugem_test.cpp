#include "tests/gui/run/run_blog_fixture.h"

#include "blogs/blog_engine_steps.h"
#include "tests/fakes/blog_jugem_fake.h"

#include "tests/support/once_when.h"

namespace {

using fakes::JugemBlogFake;

// Manual runs of one video hit to the JUGEM fake.
class RunBlogJugemTest : public RunBlogFixture<JugemBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.jugemPortal = blog.origin(JugemBlogFake::kPortalHost);
    }

    SiteRow Row() const { return BlogRow("JUGEM", blog.url(JugemBlogFake::kBlogHost, "/")); }
};

TEST_F(RunBlogJugemTest, APostedEntryIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("title", kEucTitle, "description",
                                blog.entryAddress(JugemBlogFake::kFirstEntryId + 1));
}

TEST_F(RunBlogJugemTest, AFailedPostIsReportedAndNotTweeted) {
    // An older entry is listed all the time; it must never be taken for the new one.
    blog.addEntry({{}, blog.entryAddress(7)});
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"list without entry links", fakes::BlogFakeKnobs::DroppedMarker("list")});
    ExpectEachRunFails(Row(), cases);
    // Only the post whose list showed no entry reached the blog.
    EXPECT_EQ(blog.entries().size(), 2u);
}

TEST_F(RunBlogJugemTest, GatewayTimeOutWithoutTheEntryIsReportedAndNotTweeted) {
    blog.addEntry({{}, blog.entryAddress(7)});
    blog.answerGatewayTimeOut(true);
    blog.setKnobs(fakes::BlogFakeKnobs::RefusedPost());
    RunTo(Row());
    ExpectRunFailedUntweeted(QStringLiteral("終了しました."));
}

TEST_F(RunBlogJugemTest, StopDuringThePollEndsTheRunWithoutATweet) {
    blog.setKnobs(fakes::BlogFakeKnobs::DroppedMarker("posted"));
    // The stop button is pressed once the answer to the post says only that the entry is being saved.
    QTimer* poll = OnceWhen(
        form.get(),
        [this] {
            return ReadSource(form->Browser()).value_or("").find("\xca\xdd\xc2\xb8\xa4\xb7\xa4\xc6") !=
                   std::string::npos;
        },
        [this] { QTest::mouseClick(form->b2, Qt::LeftButton); });
    RunTo(Row());

    EXPECT_FALSE(poll->isActive());
    ExpectRunFailedUntweeted(QStringLiteral("中断しました."));
    EXPECT_EQ(blog.entries().size(), 1u);
}

} // namespace

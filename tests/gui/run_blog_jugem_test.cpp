#include "run_blog_fixture.h"

#include "services/blog_engine_steps.h"
#include "tests/fakes/blog_jugem_fake.h"

#include "blog_engines/once_when.h"

namespace {

using fakes::JugemBlogFake;

// The video's title as the service receives it (EUC-JP).
const std::string kEucTitle = "\xc6\xb0\xb2\xe8 & \xa5\xc6\xa5\xb9\xa5\xc8+1=100% ~ \xa4\xde\xa4\xc8\xa4\xe1";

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

    const auto entries = blog.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("title"), kEucTitle);
    EXPECT_NE(entries[0].fields.at("description").find("v1"), std::string::npos);
    EXPECT_EQ(entries[0].address, blog.entryAddress(JugemBlogFake::kFirstEntryId + 1));
    ExpectTweeted(entries[0].address);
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
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("記事投稿失敗"), QStringLiteral("終了しました.")}));
    EXPECT_TRUE(Tweets().empty());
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
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("記事投稿失敗"), QStringLiteral("中断しました.")}));
    EXPECT_TRUE(Tweets().empty());
    EXPECT_EQ(blog.entries().size(), 1u);
}

} // namespace

/*
 * Runs one YouTube hit to the Ninja fake. A good post must be tweeted with the new entry's
 * address, and an answer word in capitals must still count as success. Each failed post must end
 * the run untweeted, as must a stop while the engine waits for the registered entry or for the
 * entry list.
 */
#include "tests/gui/run/run_blog_fixture.h"

#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_ninja_fake.h"

#include "tests/support/once_when.h"

namespace {

using fakes::NinjaBlogFake;

// Manual runs of one video hit to the Ninja fake.
class RunBlogNinjaTest : public RunBlogFixture<NinjaBlogFake> {
  protected:
    void SetUp() override {
        RunBlogFixture::SetUp();
        form->Services.ninjaPortal = blog.origin(NinjaBlogFake::kPortalHost);
    }

    SiteRow Row() const {
        return BlogRow(std::string(BlogKindCaption(BlogKind::NINJA)),
                       blog.url(NinjaBlogFake::kBlogHost, "/"));
    }
};

// The new entry is numbered one past the fake's first entry id.
TEST_F(RunBlogNinjaTest, APostedEntryIsTweetedWithItsAddress) {
    RunTo(Row());
    ExpectEntryPostedAndTweeted("title", kVideoTitle, "entry_content",
                                blog.entryAddress(NinjaBlogFake::kFirstEntryId + 1));
}

TEST_F(RunBlogNinjaTest, AReplyWithOkInCapitalsIsTweeted) {
    blog.setResultWord("OK");
    RunTo(Row());
    ExpectTweeted(blog.entryAddress(NinjaBlogFake::kFirstEntryId + 1));
}

TEST_F(RunBlogNinjaTest, AFailedPostIsReportedAndNotTweeted) {
    auto cases = FailedLoginRefusedPostDeadAddress();
    cases.push_back({"reply without entry id", fakes::BlogFakeKnobs::DroppedMarker("entryid")});
    cases.push_back({"reply without post id", fakes::BlogFakeKnobs::DroppedMarker("postid")});
    ExpectEachRunFails(Row(), cases);
    EXPECT_EQ(blog.entries().size(), 2u);
}

// With the regist marker dropped, the engine keeps waiting on the EntryRegist page. Stopping there
// must keep it from ever asking for the OldEntry list.
TEST_F(RunBlogNinjaTest, StopDuringThePollEndsTheRunWithoutATweet) {
    blog.setKnobs(fakes::BlogFakeKnobs::DroppedMarker("regist"));
    // The stop button is pressed while the engine waits for the registered entry to load.
    QTimer* poll = OnceWhen(
        form.get(),
        [this] { return form->Browser().LocationURL().find("/hoge/EntryRegist/") != std::string::npos; },
        [this] { QTest::mouseClick(form->b2, Qt::LeftButton); });
    RunTo(Row());

    EXPECT_FALSE(poll->isActive());
    ExpectRunFailedUntweeted(QStringLiteral("中断しました."));
    EXPECT_TRUE(blog.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/OldEntry/").empty());
}

// The fake leaves the OldEntry request unanswered. The browser's timeout is shortened once that
// request arrives, so the watchdog ends the run as stopped, with the entry already stored.
TEST_F(RunBlogNinjaTest, AnEntryListThatDoesNotOpenStopsTheRun) {
    blog.holdOldEntry();
    ShortenWatchdogWhen(form.get(), form->Browser().TimerTimeout, [this] {
        return !blog.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/OldEntry/").empty();
    });
    RunTo(Row());
    ExpectRunFailedUntweeted(QStringLiteral("中断しました."));
    EXPECT_EQ(blog.entries().size(), 1u);
}

} // namespace

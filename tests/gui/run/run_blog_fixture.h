#pragma once

#include "tests/gui/run/run_fixture.h"

#include "tests/fakes/blog_fake.h"
#include "tests/fakes/video_youtube_fake.h"
#include "textutil/controls/cbeditex.h"

#include "tests/gui/blogs/blog_post_inputs.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// A blog row of the given kind for the fake's account and its blog id.
inline SiteRow BlogRowFor(const fakes::BlogFake& fake, const std::string& kind, const std::string& blogUrl) {
    SiteRow row = AccountRow(fake, kind, blogUrl);
    row.blogId = fake.account().blogId;
    return row;
}

// A manual run of one video hit to one blog fake: the window with the Twitter account "alice", the
// YouTube fake holding one video, and a search that has found it. The test points the service
// settings (form->Services) at its blog fake and builds the row for it; RunTo adds and selects the
// row and starts the run, which returns when the run has ended.
template <typename Blog> class RunBlogFixture : public RunFixture {
  protected:
    // Japanese text with the characters that a form body must encode.
    static inline const std::string kVideoTitle = kUtf8Title;

    void SetUp() override {
        RunFixture::SetUp();
        youtube = std::make_unique<fakes::YouTubeFake>(
            server, std::vector<std::vector<fakes::FakeVideo>>{{{"v1", kVideoTitle, "about"}}});
        StartForms();
        form->Services.youtubeFeed = youtube->feedAddress();
        form->Services.youtubePlayer = youtube->playerAddress();
        form->Services.youtubeMobile = youtube->mobileAddress();
        form->show();
        AddAccount("alice");
        form->PageControl2->setCurrentIndex(1);
        form->eMvKWD_Y->setText(QStringLiteral("cat"));
        QTest::mouseClick(form->bGetMv_Y, Qt::LeftButton);
        ASSERT_EQ(form->cboMv_Y->count(), 1);
    }

    SiteRow BlogRow(const std::string& kind, const std::string& blogUrl) const {
        return BlogRowFor(blog, kind, blogUrl);
    }

    void RunTo(const SiteRow& row) {
        AddBlog(row);
        run::b1Click(RunViewOf(*form), frmSub5);
    }

    const QStringList& Messages() const { return messages; }
    std::vector<fakes::TwitterFake::Tweet> Tweets() const { return twitter.tweets(); }
    std::vector<fakes::RecordedRequest> BlogRequests() { return blog.server().requests(); }

    // A run that posted: it ends with "終了しました." alone and tweets the video's title with the new
    // entry's address, signed.
    void ExpectTweeted(const std::string& entryAddress) {
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("終了しました.")});
        const auto tweets = Tweets();
        ASSERT_EQ(tweets.size(), 1u);
        EXPECT_TRUE(tweets[0].valid()) << ::testing::PrintToString(tweets[0].problems);
        EXPECT_EQ(tweets[0].status, kVideoTitle + " " + entryAddress);
        EXPECT_EQ(form->strLastPostURL, entryAddress);
    }

    // A run that stored one entry: the title as the service received it in `titleField`, the video in
    // `bodyField`, at `entryAddress`; and tweeted that address.
    void ExpectEntryPostedAndTweeted(const std::string& titleField, const std::string& title,
                                     const std::string& bodyField, const std::string& entryAddress) {
        const auto entries = blog.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].fields.at(titleField), title);
        EXPECT_NE(entries[0].fields.at(bodyField).find("v1"), std::string::npos);
        EXPECT_EQ(entries[0].address, entryAddress);
        ExpectTweeted(entries[0].address);
    }

    // A run whose post failed: it reports the failure, closes with `closing` and tweets nothing.
    void ExpectRunFailedUntweeted(const QString& closing) {
        EXPECT_EQ(Messages(), QStringList({QStringLiteral("記事投稿失敗"), closing}));
        EXPECT_TRUE(Tweets().empty());
    }

    // One way a post fails: what the fake does wrong, or a blog address where nothing answers.
    struct FailedRun {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool deadBlogAddress = false;
    };
    static std::vector<FailedRun> FailedLoginRefusedPostDeadAddress() {
        return {{"failed login", fakes::BlogFakeKnobs::FailedLogin()},
                {"refused post", fakes::BlogFakeKnobs::RefusedPost()},
                {"dead blog address", {}, true}};
    }

    // Runs the row once per case: each must report the failed post, end the run and tweet nothing. A
    // dead blog address must fail before the browser opens any page of the service.
    void ExpectEachRunFails(const SiteRow& row, const std::vector<FailedRun>& cases) {
        for (const FailedRun& c : cases) {
            SCOPED_TRACE(c.name);
            blog.setKnobs(c.knobs);
            blog.server().clearRequests();
            messages.clear();
            SiteRow tried = row;
            if (c.deadBlogAddress)
                tried.blogUrl = kDeadBlogAddress;
            RunTo(tried);
            ExpectRunFailedUntweeted(QStringLiteral("終了しました."));
            EXPECT_EQ(BlogRequests().empty(), c.deadBlogAddress);
        }
    }

    Blog blog;
    std::unique_ptr<fakes::YouTubeFake> youtube;
};

/*
 * Extends the run fixture with a YouTube fake and an FC2 blog fake, plus the steps a test takes as
 * a user would. The steps are search, write pending tweets and start a run; afterwards the test
 * reads what was tweeted, posted, filed and logged. StartWith has to come first: it builds the
 * YouTube fake, starts the forms, points every YouTube and FC2 address at the fakes, shows the
 * window and adds the account alice. The tweet-file helpers assume that account, because they read
 * and write under tweet/alice.
 */
#pragma once

#include "tests/gui/run/run_fixture.h"

#include "tests/fakes/blog_fc2_fake.h"
#include "tests/fakes/video_youtube_fake.h"
#include "textutil/controls/cbeditex.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Whole runs against the YouTube, FC2 blog and Twitter fakes.
class RunFlowFixture : public RunFixture {
  protected:
    void StartWith(std::vector<fakes::FakeVideo> videos) {
        // The fake takes a list of video lists; the given videos form its single inner list.
        youtube =
            std::make_unique<fakes::YouTubeFake>(server, std::vector<std::vector<fakes::FakeVideo>>{videos});
        StartForms();
        form->Services.youtubeFeed = youtube->feedAddress();
        form->Services.youtubePlayer = youtube->playerAddress();
        form->Services.youtubeMobile = youtube->mobileAddress();
        form->Services.fc2Account = blog.origin(fakes::Fc2BlogFake::kAccountHost);
        form->Services.fc2SignIn = blog.origin(fakes::Fc2BlogFake::kSignInHost);
        form->Services.fc2BlogPortal = blog.origin(fakes::Fc2BlogFake::kPortalHost);
        form->Services.fc2BlogAdmin = blog.origin(fakes::Fc2BlogFake::kAdminHost);
        form->Services.fc2BlogControl = blog.origin(fakes::Fc2BlogFake::kControlHost);
        form->show();
        AddAccount("alice");
    }

    // A blog row that signs in with the fake's own account and password, so FC2 posts go through.
    // myblog is the blog id that later shows up in posted-log rows.
    SiteRow Fc2Row() const {
        SiteRow row;
        row.kind = "FC2";
        row.blogUrl = blog.url(fakes::Fc2BlogFake::kBlogHost, "/");
        row.loginId = blog.account().loginId;
        row.password = blog.account().password;
        row.blogId = "myblog";
        return row;
    }

    void Search(const QString& keyword) {
        // Moves to the second tab, where the search field is, before typing. Then the search
        // button is clicked with the mouse as a user would.
        form->PageControl2->setCurrentIndex(1);
        form->eMvKWD_Y->setText(keyword);
        QTest::mouseClick(form->bGetMv_Y, Qt::LeftButton);
    }

    // Writes alice's pending file A.txt with the given bytes after creating tweet/alice. The tests
    // pass CRLF rows of text or tag, keyword and due time, separated by tabs.
    void WritePending(const std::string& bytes) {
        std::filesystem::create_directories(program.path() / "tweet" / "alice");
        WriteAll(program.path() / "tweet" / "alice" / "A.txt", bytes);
    }
    std::string TweetFile(const char* name) const {
        return ReadAll(program.path() / "tweet" / "alice" / name);
    }

    // Calls the start handler directly with the schedule form instead of clicking b1. The tests
    // read results right after this call, so it returns only once the run has ended.
    void StartRun() { run::b1Click(RunViewOf(*form), frmSub5); }

    // What the automatic mode wrote to its log instead of showing a box, one entry a line.
    QStringList AutomaticLog() const {
        // No file means nothing was logged, so the result is an empty list rather than an error.
        const std::filesystem::path file = program.path() / "etc" / "automatic.log";
        if (!std::filesystem::exists(file))
            return {};
        // The log is read as Shift-JIS and split at CRLF; the empty piece after the last CRLF is
        // dropped.
        return platform::SjisToQString(ReadAll(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // From now on every message also records what lblIng showed while it was up.
    void RecordStepWithMessages() {
        // Replaces the box handler so every box is recorded instead of waiting for a click. Both
        // lists grow together, so index i of each belongs to the same box.
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            messages << message.text;
            stepAtMessage << form->lblIng->text();
            return true;
        });
    }

    // True once the blog fake has seen a request to the host: the engine is then at work.
    bool BlogReached(const char* host) {
        // Scans every request the blog fake's server has recorded so far.
        for (const fakes::RecordedRequest& request : blog.server().requests()) {
            if (request.host == host)
                return true;
        }
        return false;
    }

    // Built with no arguments; tests reach its requests and held replies through blog.server(),
    // not through the base's server.
    fakes::Fc2BlogFake blog;
    std::unique_ptr<fakes::YouTubeFake> youtube;
    // Filled only after RecordStepWithMessages, alongside messages.
    QStringList stepAtMessage;
};

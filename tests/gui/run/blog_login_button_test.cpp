/*
 * Drives the main window's blog buttons against fake FC2, Seesaa and livedoor servers. Each
 * Service bundles a fake, a lambda that points the window's settings at that fake's hosts, the
 * account row and marks of a signed-in administration page. The login tests loop over Services():
 * they add the row, click bLogin, then check the browser's address and source, the status text
 * seen meanwhile, and that the button is idle again. The View button and a click with no selected
 * row are checked against the shared fixture server and the FC2 fake.
 */
#include "tests/gui/run/run_blog_fixture.h"

#include "blogs/blog_engine_buttons.h"
#include "tests/fakes/blog_fc2_fake.h"
#include "tests/fakes/blog_livedoor_fake.h"
#include "tests/fakes/blog_seesaa_fake.h"
#include "tests/fakes/reply.h"
#include "textutil/controls/cbeditex.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using fakes::Fc2BlogFake;
using fakes::LivedoorBlogFake;
using fakes::SeesaaBlogFake;

// One blog service behind the login button: its fake, the settings that point at it, the row of
// its account and the page of the administration a login leaves the browser on.
struct Service {
    const char* name;
    fakes::BlogFake* fake;
    // Writes the fake's origins into the settings it is given; the tests run it on form->Services
    // before adding the row and clicking, so the buttons reach this fake.
    std::function<void(appdata::ServiceSettings&)> pointAtFake;
    SiteRow row;
    std::string adminPage;
    std::string listMark; // in the page of entries only when signed in
};

// The blog list's two buttons in the main window, wired as at start-up.
class BlogLoginButtonTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // StartForms builds the window that the next line wires, so it must come first.
        StartForms();
        ConnectBlogButtons(BlogButtonsViewOf(*form));
        form->show();
    }

    // Built afresh on each call. The fake pointers and the lambdas' captured `this` point at this
    // fixture's members, so the vector must not outlive the test. Index 0 is FC2.
    std::vector<Service> Services() {
        return {
            {"FC2", &fc2,
             [this](appdata::ServiceSettings& s) {
                 s.fc2Account = fc2.origin(Fc2BlogFake::kAccountHost);
                 s.fc2SignIn = fc2.origin(Fc2BlogFake::kSignInHost);
                 s.fc2BlogPortal = fc2.origin(Fc2BlogFake::kPortalHost);
                 s.fc2BlogAdmin = fc2.origin(Fc2BlogFake::kAdminHost);
                 s.fc2BlogControl = fc2.origin(Fc2BlogFake::kControlHost);
             },
             BlogRowFor(fc2, "FC2", fc2.url(Fc2BlogFake::kBlogHost, "/")),
             fc2.url(Fc2BlogFake::kPortalHost, "/control.php?mode=control&process=entry"), "oldlog_list"},
            {"Seesaa", &seesaa,
             [this](appdata::ServiceSettings& s) { s.seesaaBlog = seesaa.origin(SeesaaBlogFake::kHost); },
             BlogRowFor(seesaa, "Seesaa", seesaa.url(SeesaaBlogFake::kBlogHost, "/")),
             seesaa.url(SeesaaBlogFake::kHost, "/cms/article/edit/list"), "<table>"},
            // "ライブドア" (Shift-JIS)
            {"livedoor", &livedoor,
             [this](appdata::ServiceSettings& s) {
                 s.livedoorBlogAdmin = livedoor.origin(LivedoorBlogFake::kAdminHost);
                 s.livedoorMember = livedoor.origin(LivedoorBlogFake::kMemberHost);
             },
             BlogRowFor(livedoor, "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41",
                        livedoor.url(LivedoorBlogFake::kBlogHost, "/")),
             livedoor.url(LivedoorBlogFake::kAdminHost, "/cms/article/?blog_id=myblog"), "cmstable"},
        };
    }

    // Clicks bLogin and records what the window shows while the login works.
    void ClickLogin() {
        shownWhileWorking.clear();
        // A 5 ms timer samples the status label while bLogin is disabled, and the last sample is
        // kept. It can only fire if the login lets the event loop run inside the click. It stops
        // when it leaves scope at return.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (!form->bLogin->isEnabled())
                shownWhileWorking = form->LSyoriMsgTopLeft->text();
        });
        watch.start(5);
        QTest::mouseClick(form->bLogin, Qt::LeftButton);
    }

    std::string Source() {
        std::string html;
        // A failed GetSource is reported by the EXPECT, and the empty string then comes back.
        EXPECT_TRUE(form->Browser().GetSource(html));
        return html;
    }

    void ExpectButtonDone() {
        EXPECT_TRUE(form->bLogin->isEnabled());
        EXPECT_TRUE(form->LSyoriMsgTopLeft->text().isEmpty());
        // flgStop must be false again once the button is done, whether the login worked or failed.
        EXPECT_FALSE(form->Browser().flgStop);
    }

    Fc2BlogFake fc2;
    SeesaaBlogFake seesaa;
    LivedoorBlogFake livedoor;
    QString shownWhileWorking;
};

TEST_F(BlogLoginButtonTest, LoginLeavesTheBrowserSignedInOnTheAdministration) {
    // The services share one window: each pass repoints the settings and adds its own row before
    // clicking.
    for (const Service& service : Services()) {
        SCOPED_TRACE(service.name);
        service.pointAtFake(form->Services);
        AddBlog(service.row);
        ClickLogin();
        EXPECT_EQ(form->Browser().LocationURL(), service.adminPage);
        EXPECT_NE(Source().find(service.listMark), std::string::npos);
        EXPECT_EQ(shownWhileWorking, QStringLiteral("実行中"));
        ExpectButtonDone();
    }
}

TEST_F(BlogLoginButtonTest, AFailedLoginLeavesNoStopRequestAndNoListOfEntries) {
    for (const Service& service : Services()) {
        SCOPED_TRACE(service.name);
        service.pointAtFake(form->Services);
        // FailedLogin is set on the fake before the click. The non-empty request list then shows
        // the attempt reached the fake, so the missing list mark comes from the failed sign-in and
        // not from a login never tried.
        service.fake->setKnobs(fakes::BlogFakeKnobs::FailedLogin());
        AddBlog(service.row);
        ClickLogin();
        EXPECT_EQ(Source().find(service.listMark), std::string::npos);
        EXPECT_FALSE(service.fake->server().requests().empty());
        ExpectButtonDone();
    }
}

TEST_F(BlogLoginButtonTest, AKindWithoutAWorkingLoginReachesNoService) {
    const Service fc2Service = Services()[0];
    fc2Service.pointAtFake(form->Services);
    // Near-miss kinds: "FC2" with a trailing blank, lowercase "fc2" and a third kind string. None
    // may start the FC2 login, even though the settings point at the fake.
    for (const std::string kind : {"FC2 ", "fc2",
                                   "MT \xca\xde\xb0\xbc\xde\xae\xdd"
                                   "5.2.7"}) {
        SCOPED_TRACE(kind);
        SiteRow row = fc2Service.row;
        row.kind = kind;
        AddBlog(row);
        ClickLogin();
        ExpectButtonDone();
    }
    // Checked once after all three clicks: none of them sent any request to the FC2 fake.
    EXPECT_TRUE(fc2.server().requests().empty());
}

TEST_F(BlogLoginButtonTest, ViewOpensTheSelectedBlogsAddress) {
    server.get("myblog.localhost", "/", fakes::Reply::Page("<html><body>blog</body></html>", "UTF-8"));
    SiteRow row = BlogRowFor(fc2, "FC2", server.url("myblog.localhost", "/"));
    AddBlog(row);
    QTest::mouseClick(form->bWatch, Qt::LeftButton);
    EXPECT_EQ(form->eURL->text(), QString::fromStdString(row.blogUrl));
    // The address box shows the row's address at once, but the test waits up to 30 seconds for the
    // load's request to reach the shared server.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !server.requestsTo("myblog.localhost", "/").empty(); }, 30000));
}

TEST_F(BlogLoginButtonTest, WithoutASelectedRowTheButtonsDoNothing) {
    Services()[0].pointAtFake(form->Services);
    // The row is added with `false`, which here leaves it unselected, as the test's name has it.
    AddBlog(Services()[0].row, false);
    form->eURL->setText(QStringLiteral("kept"));
    QTest::mouseClick(form->bWatch, Qt::LeftButton);
    QTest::mouseClick(form->bLogin, Qt::LeftButton);
    // The address box keeps its text and the FC2 fake gets no request, so neither button acted.
    EXPECT_EQ(form->eURL->text(), QStringLiteral("kept"));
    EXPECT_TRUE(fc2.server().requests().empty());
}

} // namespace

/*
 * Posts through PostByKind with the kind "FC2" against Fc2BlogFake, whose five hosts SetUp puts
 * into the service settings. It checks the sign-in and entry bodies byte for byte, the new entry's
 * address, and the last step passed to showStep. Other tests switch the fake between its editor
 * kinds, expecting UTF-8 entries and the right entry page after each login. The failure tests run
 * knobs that each end in an empty address.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "tests/fakes/blog_fc2_fake.h"

using fakes::Fc2BlogFake;

class Fc2EngineTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.fc2Account = fake.origin(Fc2BlogFake::kAccountHost);
        services.fc2SignIn = fake.origin(Fc2BlogFake::kSignInHost);
        services.fc2BlogPortal = fake.origin(Fc2BlogFake::kPortalHost);
        services.fc2BlogAdmin = fake.origin(Fc2BlogFake::kAdminHost);
        services.fc2BlogControl = fake.origin(Fc2BlogFake::kControlHost);
    }

    // Comments are on with "1". The expected body shows this as entry[allowcomment]=y.
    SiteRow Row() const {
        SiteRow row = AccountRow(fake, "FC2", fake.url(Fc2BlogFake::kBlogHost, "/"));
        row.comments = "1";
        return row;
    }

    std::string Post(const std::string& word = "Music") {
        BlogEngineContext ctx = Context(Row(), word);
        return PostByKind("FC2", ctx, kSjisTitle, kSjisBody);
    }

    std::vector<fakes::RecordedRequest> EntryPosts() {
        return RequestsOf(fake.server(), "POST", Fc2BlogFake::kAdminHost, "/control.php");
    }

    Fc2BlogFake fake;
};

// The new entry is the fake's first, so its address ends in blog-entry-1.html.
TEST_F(Fc2EngineTest, PostSendsEveryFieldByteForByteAndReturnsTheNewEntry) {
    const std::string posted = Post();
    EXPECT_EQ(posted, fake.url(Fc2BlogFake::kBlogHost, "/blog-entry-1.html"));

    const auto signIns = fake.server().requestsTo(Fc2BlogFake::kSignInHost, "/index.php");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].query, "mode=login&switch_language=ja");
    // The password's special characters are encoded, and done carries "%ref%" encoded as
    // %25ref%25.
    EXPECT_EQ(signIns[0].body, "email=user@example.localhost&pass=p%26ss%2Bw%3Drd%25%7E&image.x=57&image.y=24"
                               "&done=%25ref%25");
    EXPECT_EQ(signIns[0].header("Content-Type"), "application/x-www-form-urlencoded");

    const auto posts = EntryPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].query, "mode=editor&process=new");
    // The date fields come from the fixture's localNow. tm_mon 4 becomes month 05, and each part
    // is zero-padded to two digits. The sessid, sespsd and checkid values read from the editor are
    // encoded too.
    EXPECT_EQ(
        posts[0].body,
        std::string("entry%5Btitle%5D=") + kUtf8TitleEncoded +
            "&entry%5Bcategory%5D=12&name=&entry%5Bgenre%5D=51&entry%5Btheme%5D=&entry%5Bsendtb%5D="
            "&entry%5Bsenttb%5D=&entry%5Bblomaga_intro%5D=&entry%5Bbody%5D=" +
            kUtf8BodyEncoded +
            "&entry%5Bextend%5D=&entry%5Btag%5D=&entry%5Ballowtag%5D=&entry%5Btimestamp%5D=auto"
            "&entry%5Byear%5D=2024&entry%5Bmonth%5D=05&entry%5Bday%5D=07&entry%5Bhour%5D=00"
            "&entry%5Bminute%5D=05&entry%5Bsecond%5D=09&blomaga_mode=0&blomaga_price="
            "&entry%5Bproperty%5D=y&entry%5Bblomaga_video%5D=&entry%5Bformat%5D=b"
            "&entry%5Ballowcomment%5D=y&entry%5Bcommentlimit_time%5D=&entry%5Bcommentlimit_unit%5D=min"
            "&entry%5Ballowtb%5D=n&entry%5Btblimit_time%5D=&entry%5Btblimit_unit%5D=min"
            "&entry%5Btopping%5D=on&process=save&mode=editor&mission_id=&tbtheme_id=&entry%5Beno%5D="
            "&MAX_FILE_SIZE=500&entry%5Bsessid%5D=s%2B1%2F2%3D3&entry%5Bsespsd%5D=p%26q&checkid=c%7E9+x");

    const auto entries = fake.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("entry[title]"), kUtf8Title);
    EXPECT_EQ(entries[0].fields.at("entry[body]"), kUtf8Body);
    // The last step shown is compared as plain text.
    EXPECT_EQ(steps.back(), "187");
}

// Entries pile up across the loop, so each expected address is numbered from the count taken
// before that post, plus one.
TEST_F(Fc2EngineTest, EveryEditorReceivesTheEntryInUtf8) {
    for (const auto editor : {Fc2BlogFake::Editor::OlderUtf8, Fc2BlogFake::Editor::Newer}) {
        SCOPED_TRACE(static_cast<int>(editor));
        fake.setEditor(editor);
        const std::size_t before = fake.entries().size();
        EXPECT_EQ(Post(),
                  fake.url(Fc2BlogFake::kBlogHost, "/blog-entry-" + std::to_string(before + 1) + ".html"));
        ASSERT_EQ(fake.entries().size(), before + 1);
        EXPECT_EQ(fake.entries().back().fields.at("entry[title]"), kUtf8Title);
    }
    // The newer editor lists its categories in lower case, which the engine does not read.
    EXPECT_EQ(fake.entries().back().fields.at("entry[category]"), "0");
}

// The older entry added before the loop stays listed in every case, so a case that posts must
// still end empty rather than return blog-entry-0.
TEST_F(Fc2EngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool entryPosted;
    };
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), false},
        {"refused post", fakes::BlogFakeKnobs::RefusedPost(), true},
        {"editor without its form", fakes::BlogFakeKnobs::DroppedMarker("editor"), false},
        {"list without oldlog_list", fakes::BlogFakeKnobs::DroppedMarker("list"), true},
    };
    // An older entry is listed all the time; it must never be reported as the new one.
    fake.addEntry({{}, fake.url(Fc2BlogFake::kBlogHost, "/blog-entry-0.html")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        EXPECT_EQ(Post(), "");
        EXPECT_EQ(EntryPosts().size(), c.entryPosted ? 1u : 0u);
        // A failed post must not leave flgStop set for the next run.
        EXPECT_FALSE(routines->flgStop);
    }
}

TEST_F(Fc2EngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

// Each editor kind leaves the browser on its own entry page after login, on the portal or admin
// host.
TEST_F(Fc2EngineTest, LoginLeavesTheBrowserOnThePageOfEntriesOfEachEditor) {
    struct Case {
        Fc2BlogFake::Editor editor;
        std::string address;
    };
    const Case cases[] = {
        {Fc2BlogFake::Editor::OlderEucJp,
         fake.url(Fc2BlogFake::kPortalHost, "/control.php?mode=control&process=entry")},
        {Fc2BlogFake::Editor::OlderUtf8,
         fake.url(Fc2BlogFake::kAdminHost, "/control.php?mode=control&process=entry")},
        {Fc2BlogFake::Editor::Newer, fake.url(Fc2BlogFake::kPortalHost, "/control.php?mode=modifyentry")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        fake.setEditor(c.editor);
        // A fresh browser per case, so the previous editor's pages and session do not carry over.
        routines->ReCreateBrowser(false);
        BlogEngineContext ctx = Context(Row());
        EXPECT_TRUE(LoginByKind("FC2", ctx));
        EXPECT_EQ(routines->LocationURL(), c.address);
    }
    // After the editor cases, a refused login must make LoginByKind return false.
    fake.setKnobs(fakes::BlogFakeKnobs::FailedLogin());
    BlogEngineContext ctx = Context(Row());
    EXPECT_FALSE(LoginByKind("FC2", ctx));
}

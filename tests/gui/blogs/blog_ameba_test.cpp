/*
 * Drives the engine's post and login against AmebaBlogFake inside the BlogEngineFixture browser
 * panel, then checks the requests the fake records and the address the engine returns. SetUp
 * points the service settings at the fake's three hosts and lists one older entry, so every post
 * has to pick out an address other than that one. Row builds the account row, and Post clears
 * flgStop before each run, so table cases that share the fixture each start unstopped. The last
 * two tests call the theme and body helpers directly on text, with no browser involved.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_ameba_engine.h"
#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_ameba_fake.h"
#include "textutil/percent_encode.h"

using fakes::AmebaBlogFake;

namespace {

// Wraps PercentEncode so the expected body shows which fields are sent as percent-encoded UTF-8.
std::string Utf8Encoded(const std::string& utf8) {
    return PercentEncode(utf8);
}

} // namespace

class AmebaEngineTest : public BlogEngineFixture {
  protected:
    // The base SetUp runs first because it sets the time scale and builds panel4 and routines,
    // which Post and Context use later.
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.amebaPortal = fake.origin(AmebaBlogFake::kPortalHost);
        services.amebaBlogAdmin = fake.origin(AmebaBlogFake::kAdminHost);
        services.amebaEntries = fake.origin(AmebaBlogFake::kEntryHost);
        // An older entry is listed all along; it must never be reported as the new one.
        fake.addEntry({{}, fake.entryAddress(0)});
    }

    // Comments "1" and an empty trackback value are the row inputs the expected entry body in the
    // first test was written against.
    SiteRow Row() const {
        SiteRow row = AccountRow(fake, std::string(BlogKindCaption(BlogKind::AMEBLO)),
                                 fake.url(AmebaBlogFake::kEntryHost, "/myblog/"));
        row.comments = "1";
        row.trackbacks = "";
        return row;
    }

    // Calls Post_AMEBLO directly rather than PostByKind. The default word keeps its surrounding
    // spaces, so the engine receives it untrimmed.
    std::string Post(const SiteRow& row, const std::string& word = " Music ") {
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, word);
        return Post_AMEBLO(ctx, kSjisTitle, kSjisBody);
    }

    // Only POST requests to the entry insert path on the admin host, oldest first. Requests to
    // that path with any other method are ignored.
    std::vector<fakes::RecordedRequest> EntryPosts() {
        return RequestsOf(fake.server(), "POST", AmebaBlogFake::kAdminHost,
                          "/ucs/entry/srventryinsertend1.do");
    }
    std::vector<fakes::RecordedRequest> LoginPosts() {
        return RequestsOf(fake.server(), "POST", AmebaBlogFake::kPortalHost, "/login.do");
    }

    AmebaBlogFake fake;
};

// One sign-in carries the account's id and password. One entry form follows, compared byte for
// byte, including the page token with its +, /, = and & encoded.
TEST_F(AmebaEngineTest, PostSendsTheEntryFormInUtf8AndReturnsTheNewEntry) {
    EXPECT_EQ(Post(Row()), fake.entryAddress(2));

    const auto logins = LoginPosts();
    ASSERT_EQ(logins.size(), 1u);
    const auto signIn = fakes::DecodeUrlencoded(logins[0].body);
    EXPECT_EQ(signIn.at("amebaId"), fake.account().loginId);
    EXPECT_EQ(signIn.at("password"), fake.account().password);

    const auto posts = EntryPosts();
    ASSERT_EQ(posts.size(), 1u);
    // entry_created_datetime comes from the fixture's fixed localNow, with each part zero-padded,
    // so this string only holds under Context's clock.
    const std::string expected =
        "token=t%2B1%2F2%3D3+%26x&return_action=&proc=confirm&entry_id=0&blog_id=myblog"
        "&blog_name=" +
        Utf8Encoded(AmebaBlogFake::kBlogName) +
        "&user_id=u-77&editor_flg=1&netaFlg=&publish_flg=0&prId="
        "&entry_title=" +
        kUtf8TitleEncoded +
        "&theme_id=10000000002&theme_name=&entryFontSize="
        "&hrefToEntryTextArea=http%3A%2F%2F&linkTargetToEntryTextArea=_blank"
        "&entry_text=" +
        kUtf8BodyEncoded +
        "&entry_created_datetime=2024-05-07+00%3A05%3A09"
        "&twitter_feed_flg=1&deny_trackback=1&trackback_url=";
    EXPECT_EQ(posts[0].body, expected);
    // Index 0 is the older entry from SetUp, so the new entry is at index 1, with its title
    // decoded back to UTF-8.
    ASSERT_EQ(fake.entries().size(), 2u);
    EXPECT_EQ(fake.entries()[1].fields.at("entry_title"), kUtf8Title);
    EXPECT_EQ(fake.entries()[1].fields.at("blog_name"), AmebaBlogFake::kBlogName);
}

// With n refusals the engine sends n + 1 login posts, up to four in total. At 4 refusals the last
// allowed attempt is also refused, so no entry form is sent.
TEST_F(AmebaEngineTest, EveryLoginAttemptsPageIsTestedTheLastOneToo) {
    struct Case {
        int refused;
        std::size_t logins;
        bool posted;
    };
    // One login sequence and at most three more; a login that succeeds on the fourth counts.
    const Case cases[] = {{1, 2, true}, {3, 4, true}, {4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // Requests are cleared per case, so the login and entry counts refer only to the current
        // Post.
        fake.server().clearRequests();
        fake.refuseLogins(c.refused);
        EXPECT_EQ(Post(Row()).empty(), !c.posted);
        EXPECT_EQ(LoginPosts().size(), c.logins);
        EXPECT_EQ(EntryPosts().size(), c.posted ? 1u : 0u);
    }
}

// The first four knobs stop the engine before the entry form is posted. The last two let the post
// happen, but no new address can be found afterwards.
TEST_F(AmebaEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool entryPosted;
    };
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), false},
        {"top page without the login form", fakes::BlogFakeKnobs::DroppedMarker("top"), false},
        {"entry form without its marker", fakes::BlogFakeKnobs::DroppedMarker("form"), false},
        {"entry form that is not UTF-8", fakes::BlogFakeKnobs::DroppedMarker("undecodable"), false},
        // The list still links the older entry, which is not the new one.
        {"refused post", fakes::BlogFakeKnobs::RefusedPost(), true},
        // Without the list's marker the first entry-host link is the blog's top page.
        {"entry list without its marker", fakes::BlogFakeKnobs::DroppedMarker("list"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        // Every failure, whether before or after the entry post, yields an empty string rather
        // than a partial address.
        EXPECT_EQ(Post(Row()), "");
        EXPECT_EQ(EntryPosts().size(), c.entryPosted ? 1u : 0u);
    }
}

// Fixture check: with the blog address dead, both post and login fail, and the fake's server
// records no request at all.
TEST_F(AmebaEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

// Three refusals followed by a success on the fourth post. After that, the browser must be on the
// admin host's entry list page.
TEST_F(AmebaEngineTest, LoginLeavesTheBrowserOnTheEntryList) {
    fake.refuseLogins(3);
    BlogEngineContext ctx = Context(Row());
    EXPECT_TRUE(LoginByKind(Row().kind, ctx));
    EXPECT_EQ(routines->LocationURL(), fake.url(AmebaBlogFake::kAdminHost, "/ucs/entry/srventrylist.do"));
    EXPECT_EQ(LoginPosts().size(), 4u);
}

// Only options inside the theme_id select count. The value "99" after </select> is never picked,
// so "after" falls back to the last option inside, 14.
TEST(AmebaThemeIdTest, TheWordPicksTheFirstOptionThatHoldsItElseTheLast) {
    const std::string page = Sjis("<select name=\"theme_id\">\n"
                                  "<option value=\"11\">日記</option>\n"
                                  "<option value=\" 12 \">音楽 Music ブログ</option>\n"
                                  "<option value=\"13\">ブログ運営</option>\n"
                                  "<option value=\"14\">料理</option>\n</select>\n"
                                  "<option value=\"99\">Music after the list</option>\n");
    struct Case {
        std::string word;
        std::string themeId;
    };
    // "value=\"13" matching 13 shows the word is searched in the option's markup, not only its
    // label. The value " 12 " comes back trimmed.
    const Case cases[] = {
        {"Music", "12"},      {"  ", "12"},   // an empty word is "ブログ"
        {Sjis("料理"), "14"}, {"none", "14"}, // no match: the last option
        {"value=\"13", "13"}, {"after", "14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmebaThemeId(page, c.word), c.themeId) << c.word;
    // An empty select and a page with no select both give the same fixed id.
    EXPECT_EQ(AmebaThemeId(Sjis("<select name=\"theme_id\"></select>"), "x"), "10010769765");
    EXPECT_EQ(AmebaThemeId("no list", "x"), "10010769765");
}

// Ten two-byte Shift-JIS kana plus 40 digits make 50 characters. The cut keeps 40 of them, 10 kana
// and 30 digits, so the limit counts characters, not bytes.
TEST(AmebaEntryBodyTest, TitleIsCutToFortyCharacters) {
    AmebaEntry entry;
    entry.title = Sjis("あいうえおかきくけこ") + "0123456789012345678901234567890123456789";
    const auto fields = fakes::DecodeUrlencoded(AmebaEntryBody(entry));
    EXPECT_EQ(fields.at("entry_title"), "あいうえおかきくけこ012345678901234567890123456789");
}

/*
 * Posts through Post_JUGEM against JugemBlogFake. It checks that the Shift-JIS title and body go
 * out re-encoded to EUC-JP and percent-encoded, that a category value read from the page is
 * encoded, and that the result is the new entry's ?eid= address on the blog. Other tests cover the
 * four-attempt sign-in limit, a gateway time-out answer, a post poll that sees no notice or is
 * stopped, and a blog address with no closing slash. The body and category helpers are also called
 * directly. Post clears flgStop before every run.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_engine_steps.h"
#include "blogs/blog_jugem_engine.h"
#include "tests/fakes/blog_jugem_fake.h"

#include "tests/support/once_when.h"

using fakes::JugemBlogFake;

namespace {

// The title and the body in EUC-JP, percent-encoded as sent.
constexpr char kSentTitle[] = "%C6%B0%B2%E8+%26+%A5%C6%A5%B9%A5%C8%2B1%3D100%25+%7E+%A4%DE%A4%C8%A4%E1";
constexpr char kSentBody[] = "%3Cp%3E%CB%DC%CA%B8+%26+a%2Bb%3Dc+50%25+%7E+%BD%AA%A4%EF%A4%EA%3C%2Fp%3E";
// "旅行" in Shift-JIS: a category whose value needs encoding.
constexpr char kTravel[] = "\x97\xb7\x8d\x73";

class JugemEngineTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.jugemPortal = fake.origin(JugemBlogFake::kPortalHost);
    }

    // The padded " 1 " and " " still give accept_cm=1 and accept_tb=0 in the expected body.
    SiteRow Row() const {
        SiteRow row = AccountRow(fake, "JUGEM", fake.url(JugemBlogFake::kBlogHost, "/"));
        row.comments = " 1 ";
        row.trackbacks = " ";
        return row;
    }

    std::string Post(const SiteRow& row, const std::string& word = "Music") {
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, word);
        return Post_JUGEM(ctx, kSjisTitle, kSjisBody);
    }
    std::string Post() { return Post(Row()); }

    std::vector<fakes::RecordedRequest> EntryPosts() {
        return RequestsOf(fake.server(), "POST", JugemBlogFake::kBlogHost, "/manage/");
    }
    std::vector<fakes::RecordedRequest> SignIns() {
        return RequestsOf(fake.server(), "POST", JugemBlogFake::kPortalHost, "/");
    }

    // Looks for a fixed byte string in the browser source. An unreadable source counts as not
    // shown.
    bool ShowsSavingPage() {
        return ReadSource(*routines).value_or("").find("\xca\xdd\xc2\xb8\xa4\xb7\xa4\xc6") !=
               std::string::npos;
    }

    JugemBlogFake fake;
};

// The fake numbers its first entry 41, so the result is the row's blog address plus ?eid=41.
TEST_F(JugemEngineTest, PostSendsTheEntryByteForByteAndReturnsTheNewEntry) {
    EXPECT_EQ(Post(), Row().blogUrl + "?eid=41");
    EXPECT_EQ(fake.entryAddress(41), Row().blogUrl + "?eid=41");

    const auto signIns = SignIns();
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].query, "mode=login");
    const auto posts = EntryPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].query, "mode=write&view=simple");
    EXPECT_EQ(posts[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // The niconico pair appears twice, in this order, as the form sends it. The date parts come
    // from the fixture's localNow, zero-padded, with no seconds field.
    EXPECT_EQ(posts[0].body,
              std::string("state=1&title=") + kSentTitle +
                  "&category_id=102&theme_id=0&niconico_url=&niconico_size=1&description=" + kSentBody +
                  "&niconico_url=&niconico_size=1&sequel=&set_date=1&year=2024&month=05&day=07"
                  "&hour=00&minute=05&line_break=0&accept_cm=1&accept_tb=0&ping_state=1"
                  "&trackback_urls=&type=&mono_flg=0&display%5Bdesc_pos%5D=up");
    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("title"), kEucTitle);
    EXPECT_EQ(fake.entries()[0].fields.at("description"), kEucBody);
}

// The word picks an option whose value "7&8" is sent as 7%268, and the fake decodes it back to
// "7&8".
TEST_F(JugemEngineTest, CategoryValueReadFromThePageIsEncodedForTheBody) {
    EXPECT_EQ(Post(Row(), kTravel), Row().blogUrl + "?eid=41");
    ASSERT_EQ(EntryPosts().size(), 1u);
    EXPECT_NE(EntryPosts()[0].body.find("&category_id=7%268&theme_id=0&"), std::string::npos);
    EXPECT_EQ(fake.entries()[0].fields.at("category_id"), "7&8");
}

// 60 two-byte characters go in, and 50 come out as %A4%A2 each, so the cut counts characters, not
// bytes.
TEST_F(JugemEngineTest, TitleIsCutToItsFirstFiftyCharacters) {
    std::string title;
    std::string sent;
    for (int i = 0; i < 60; ++i)
        title += "\x82\xa0"; // "あ" in Shift-JIS
    for (int i = 0; i < 50; ++i)
        sent += "%A4%A2"; // the same in EUC-JP, encoded
    const std::string body = JugemEntryBody({title, "0", "", false, false, {}});
    EXPECT_EQ(body.substr(0, body.find("&category_id=")), "state=1&title=" + sent);
}

// Only the category_id select is read. "Other" and "9" exist only in the other selects, so they
// give 0.
TEST_F(JugemEngineTest, CategoryIdIsTheFirstOptionOfTheCategoryListThatHoldsTheWord) {
    // "指定なし" and "音楽" in Shift-JIS.
    const std::string page =
        "<select name=\"theme_id\"><option value=\"9\">Music</option></select>\n"
        "<select name=\"category_id\">\n<option value=\"31\">\x8e\x77\x92\xe8\x82\xc8\x82\xb5"
        "</option>\n<option value=\" 102 \">\x89\xb9\x8a\x79 Music</option>\n"
        "<option value=\"103\">Music 2</option>\n</select>\n"
        "<select name=\"mono\"><option value=\"5\">Other</option></select>";
    const struct {
        const char* word;
        const char* id;
    } cases[] = {
        {"Music", "102"}, {"  ", "31"},   {"", "31"}, {" Music 2 ", "103"},
        {"10", "102"},    {"Other", "0"}, {"9", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(JugemCategoryId(page, c.word), c.id);
    }
    // An empty word on a list whose only option is 4 gives 0, so a blank word looks for a
    // particular label rather than taking the first option.
    EXPECT_EQ(JugemCategoryId("<select name=\"category_id\"><option value=\"4\">A</option></select>", ""),
              "0");
}

// Three refusals lead to four sign-in posts, the last of which succeeds, and the entry is stored
// once.
TEST_F(JugemEngineTest, LoginThatSucceedsOnTheLastAttemptPosts) {
    fake.refuseSignIns(3);
    EXPECT_EQ(Post(), Row().blogUrl + "?eid=41");
    EXPECT_EQ(SignIns().size(), 4u);
    EXPECT_EQ(fake.entries().size(), 1u);
}

// Four refusals exhaust the attempts. No entry form is posted, and the result is empty.
TEST_F(JugemEngineTest, LoginRefusedFourTimesFailsWithoutAnEntry) {
    fake.refuseSignIns(4);
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(SignIns().size(), 4u);
    EXPECT_TRUE(EntryPosts().empty());
}

// With entry 7 listed beforehand, the post answered by a time-out still counts because the list
// now shows eid=42 as new.
TEST_F(JugemEngineTest, GatewayTimeOutCountsOnlyWhenTheListShowsANewEntry) {
    fake.addEntry({{}, fake.entryAddress(7)});
    fake.answerGatewayTimeOut(true);
    EXPECT_EQ(Post(), Row().blogUrl + "?eid=42");

    // Not stored behind the time-out: the list still shows the older entry first, which is no result.
    fake.setKnobs(fakes::BlogFakeKnobs::RefusedPost());
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(EntryPosts().size(), 2u);
}

TEST_F(JugemEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        std::size_t entryPosts;
        std::size_t stored;
    };
    const Case cases[] = {
        {"login refused", fakes::BlogFakeKnobs::FailedLogin(), 0, 0},
        {"editor without its form action", fakes::BlogFakeKnobs::DroppedMarker("editor"), 0, 0},
        {"entry posted but the list has no entry link", fakes::BlogFakeKnobs::DroppedMarker("list"), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        EXPECT_EQ(Post(), "");
        EXPECT_EQ(EntryPosts().size(), c.entryPosts);
        EXPECT_EQ(fake.entries().size(), c.stored);
    }
}

// 60 pauses of 5 s make 300 s of program time. At a scale of 0.0002 that is 0.06 s of real time.
TEST_F(JugemEngineTest, AnswerWithoutEitherNoticeFailsAfterTheLastPoll) {
    fake.setKnobs(fakes::BlogFakeKnobs::RefusedPost());
    // Once the post is answered, program time runs so fast that the 60 pauses of 5 s pass at once.
    OnceWhen(
        panel4.get(), [this] { return !EntryPosts().empty(); },
        [] { platform::SetTimeScaleForTests(0.0002); });
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(EntryPosts().size(), 1u);
    // Running out of polls fails the post without setting flgStop.
    EXPECT_FALSE(routines->flgStop);
}

// With the "posted" notice dropped, the poll keeps waiting until the stop arrives on the saving
// page.
TEST_F(JugemEngineTest, StopDuringThePollFailsThePost) {
    fake.setKnobs(fakes::BlogFakeKnobs::DroppedMarker("posted"));
    OnceWhen(
        panel4.get(), [this] { return ShowsSavingPage(); }, [this] { routines->flgStop = true; });
    EXPECT_EQ(Post(), "");
    ASSERT_EQ(fake.entries().size(), 1u);
    // The list was read before the post only.
    EXPECT_EQ(fake.server().requestsTo(JugemBlogFake::kBlogHost, "/manage/").back().method, "POST");
}

// pop_back drops the closing slash, and the engine still reaches the same admin pages and returns
// the same ?eid=41 address as the slashed form.
TEST_F(JugemEngineTest, BlogAddressWithoutClosingSlashReachesTheSameAdminPagesAndEntry) {
    SiteRow row = Row();
    row.blogUrl.pop_back();
    EXPECT_EQ(Post(row), fake.entryAddress(41));
    EXPECT_EQ(fake.entryAddress(41), Row().blogUrl + "?eid=41");
    EXPECT_EQ(EntryPosts().size(), 1u);
}

TEST_F(JugemEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    // Post_JUGEM is passed in, so the dead-address check posts through the engine directly rather
    // than through PostByKind.
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server(), Post_JUGEM);
}

// Login alone ends on the blog's entries page under /manage/ and posts no entry.
TEST_F(JugemEngineTest, LoginLeavesTheBrowserOnTheEntryList) {
    BlogEngineContext ctx = Context(Row());
    EXPECT_TRUE(LoginByKind(Row().kind, ctx));
    EXPECT_EQ(routines->LocationURL(), fake.url(JugemBlogFake::kBlogHost, "/manage/?mode=entries"));
    EXPECT_TRUE(EntryPosts().empty());
}

} // namespace

/*
 * Tests the Ninja blog engine and its parsing helpers against a fake portal and blog host.
 * Post_NINJA signs in through the portal, then sends the entry as a urlencoded form to
 * /hoge/saveentry/. It reads the JSON reply for a result word, an entry id and a post id, then
 * opens /hoge/EntryRegist/ with that post id. After that it opens /hoge/OldEntry/ and returns the
 * blog address plus "Entry/<id>/". NinjaSavedOf, NinjaEntryBody and NinjaCategoryId are also
 * tested directly on fixed input. The failure tests check which steps a broken page or reply stops
 * before, and when the stop flag ends up set.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_engine_steps.h"
#include "blogs/blog_ninja_engine.h"
#include "tests/fakes/blog_ninja_fake.h"

#include "tests/support/once_when.h"

using fakes::NinjaBlogFake;

namespace {

class NinjaEngineTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        services.ninjaPortal = fake.origin(NinjaBlogFake::kPortalHost);
    }

    SiteRow Row() const {
        // The blog id is passed as the fake holds it; the page's own id is what gets posted.
        SiteRow row = AccountRow(fake, "\x94\x45\x8e\xd2", fake.url(NinjaBlogFake::kBlogHost, "/"));
        row.blogId = fake.account().blogId;
        // Comments are on and trackbacks unset, giving cm_receipt_flg=TRUE and
        // tb_receipt_flg=FALSE in the form.
        row.comments = "1";
        return row;
    }

    std::string Post(const SiteRow& row, const std::string& word = "Music") {
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, word);
        // The engine function is called directly here rather than through PostByKind.
        return Post_NINJA(ctx, kSjisTitle, kSjisBody);
    }
    std::string Post() { return Post(Row()); }

    std::vector<fakes::RecordedRequest> EntryPosts() {
        return fake.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/saveentry/");
    }

    NinjaBlogFake fake;
};

// The reply's entry id 301 becomes the returned address, and it matches the address the fake
// itself gives for entry 301.
TEST_F(NinjaEngineTest, PostSendsTheEntryByteForByteAndReturnsTheNewEntry) {
    EXPECT_EQ(Post(), Row().blogUrl + "Entry/301/");
    EXPECT_EQ(fake.entryAddress(301), Row().blogUrl + "Entry/301/");

    const auto posts = EntryPosts();
    ASSERT_EQ(posts.size(), 1u);
    // Title and body are converted from Shift-JIS to UTF-8 and then percent-encoded. The word
    // "Music" gives category_id=12.
    EXPECT_EQ(posts[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // The blog-side id is read from the page ("b&12") and encoded like every value.
    EXPECT_EQ(posts[0].body,
              std::string("current_text_format=&editor_type=0&blog_id=b%2612&blog_title=&title=") +
                  kUtf8TitleEncoded + "&category_id=12&text_format=2&entry_content=" + kUtf8BodyEncoded +
                  "&nbEditor-second-area=&year=&mon=&day=&hour=&min=&sec="
                  "&period%5Byear%5D=&period%5Bmon%5D=&period%5Bday%5D=&period%5Bhour%5D="
                  "&period%5Bmin%5D=&name=&ps_title=&cm_receipt_flg=TRUE&is_private=FALSE"
                  "&ping_transmit_point=&tb_receipt_flg=FALSE&open_flg=1");
    ASSERT_EQ(fake.entries().size(), 1u);
    EXPECT_EQ(fake.entries()[0].fields.at("title"), kUtf8Title);
    EXPECT_EQ(fake.entries()[0].fields.at("entry_content"), kUtf8Body);
    // The registered entry was opened by the post id of the reply.
    const auto opened = fake.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/EntryRegist/");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].query, "postid=p301");
}

// The result word is compared ignoring case, so "OK" counts like "ok".
TEST_F(NinjaEngineTest, ReplyWithOkInCapitalsCountsAsSuccess) {
    fake.setResultWord("OK");
    EXPECT_EQ(Post(), Row().blogUrl + "Entry/301/");
}

// The entry id may come as a quoted string placed after every other member and still gives the
// same address.
TEST_F(NinjaEngineTest, EntryIdQuotedAsTheReplysLastMemberGivesTheEntrysAddress) {
    fake.quoteEntryIdLast();
    EXPECT_EQ(Post(), Row().blogUrl + "Entry/301/");
}

// A parse succeeds only when the result is ok in any case and entryid is a number or an all-digit
// string. postid must also be present and not blank. Member order and spaces around colons do not
// matter. A value that merely reads "entryid" is not taken for the key. The post id is kept with
// its spaces, as in " p7 ".
TEST_F(NinjaEngineTest, ReplyIsReadForResultAndBothIds) {
    const struct {
        const char* reply;
        const char* entryId; // "" when the reply fails the post
        const char* postId;
    } cases[] = {
        {R"({"result":"ok","entryid": 7 ,"postid":"p7"})", "7", "p7"},
        {R"({"result":"Ok","entryid":7,"postid":" p7 "})", "7", " p7 "},
        {R"({"result":"ng","entryid":7,"postid":"p7"})", "", ""},
        {R"({"result":"okay","entryid":7,"postid":"p7"})", "", ""},
        {R"({"result":"ok","postid":"p7","url":"x"})", "", ""},
        {R"({"result":"ok","entryid":7,"url":"x"})", "", ""},
        {R"({"result":"ok","entryid": ,"postid":"p7"})", "", ""},
        {R"({"result":"ok","entryid":7,"postid":"  "})", "", ""},
        {R"({"result":"ok","postid":"p7","entryid":7})", "7", "p7"},
        {R"({"result":"ok","postid":"p7","entryid":"7"})", "7", "p7"},
        {R"({ "result" : "ok" , "entryid" : "7" , "postid" : "p7" })", "7", "p7"},
        {R"({"message":"entryid","result":"ok","entryid":7,"postid":"p7"})", "7", "p7"},
        {R"({"result":"ok","entryid":null,"postid":"p7"})", "", ""},
        {R"({"result":"ok","entryid":"7a","postid":"p7"})", "", ""},
        {R"({"result":"ok","entryid":"","postid":"p7"})", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::optional<NinjaSaved> saved = NinjaSavedOf(c.reply);
        // An empty expected entry id marks a reply that must give no value at all.
        EXPECT_EQ(saved.has_value(), *c.entryId != '\0');
        if (saved) {
            EXPECT_EQ(saved->entryId, c.entryId);
            EXPECT_EQ(saved->postId, c.postId);
        }
    }
}

// Sixty two-byte Shift-JIS characters must come out as exactly fifty UTF-8 characters. The cut
// counts characters, not bytes, so no character is split.
TEST_F(NinjaEngineTest, TitleIsCutToItsFirstFiftyCharacters) {
    std::string title;
    std::string sent;
    for (int i = 0; i < 60; ++i)
        title += "\x82\xa0"; // "あ" in Shift-JIS
    for (int i = 0; i < 50; ++i)
        sent += "%E3%81%82"; // the same in UTF-8, encoded
    const std::string body = NinjaEntryBody({"b", title, "0", "", false, false});
    // The offset of 7 skips "&title=" itself, leaving only the encoded title up to the next field.
    const std::size_t start = body.find("&title=") + 7;
    EXPECT_EQ(body.substr(start, body.find("&category_id=") - start), sent);
}

// The id comes from the first option in the select named category_id that contains the word,
// case-sensitively. The match also covers the option's value, so "1" picks value 11 even though
// its text "Diary" lacks it. The value " 12 " is returned trimmed. An empty word, a word found
// only in another select, or a word with different case falls back to the hidden input's 5.
TEST_F(NinjaEngineTest, CategoryIdIsTheFirstOptionThatHoldsTheWordAsTyped) {
    // "未分類" and "音楽" in Shift-JIS.
    const std::string page =
        "<input type=\"hidden\" name=\"category_id\" value=\"5\">\n"
        "<select name=\"category_id\">\n<option value=\"6\">\x96\xa2\x95\xaa\x97\xde</option>\n"
        "<option value=\"11\">Diary</option>\n<option value=\" 12 \">\x89\xb9\x8a\x79 Music</option>\n"
        "<option value=\"13\">Music 2</option>\n</select>\n"
        "<select name=\"other\"><option value=\"9\">Travel</option></select>";
    const struct {
        const char* word;
        const char* id;
    } cases[] = {
        {"", "5"}, {"Music", "12"}, {" 2", "13"}, {"1", "11"}, {"Travel", "5"}, {"music", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NinjaCategoryId(page, c.word), c.id);
    }
}

// entryPosts says whether the failure comes before or after the entry is sent; the failures past
// the post happen on the reply, the registered entry and the entry list.
TEST_F(NinjaEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        std::size_t entryPosts;
    };
    const Case cases[] = {
        {"login refused", fakes::BlogFakeKnobs::FailedLogin(), 0},
        {"editor without its marker", fakes::BlogFakeKnobs::DroppedMarker("editor"), 0},
        {"editor that is not UTF-8", fakes::BlogFakeKnobs::DroppedMarker("undecodable"), 0},
        {"reply not ok", fakes::BlogFakeKnobs::RefusedPost(), 1},
        {"reply without entry id", fakes::BlogFakeKnobs::DroppedMarker("entryid"), 1},
        {"reply without post id", fakes::BlogFakeKnobs::DroppedMarker("postid"), 1},
        {"registered entry never complete", fakes::BlogFakeKnobs::DroppedMarker("regist"), 1},
        {"entry list never complete", fakes::BlogFakeKnobs::DroppedMarker("oldentry"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        EXPECT_EQ(Post(), "");
        EXPECT_EQ(EntryPosts().size(), c.entryPosts);
        // None of these failures sets the stop flag; they only end this post.
        EXPECT_FALSE(routines->flgStop);
    }
}

// The fake has stored the entry, but a reply word other than ok ends the post before the
// registered entry is opened.
TEST_F(NinjaEngineTest, ReplyWithAnotherWordFailsThePost) {
    fake.setResultWord("error");
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(fake.entries().size(), 1u);
    EXPECT_TRUE(fake.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/EntryRegist/").empty());
}

// The stop flag is raised once the browser reaches the registered entry. The poll then gives up,
// and the entry list is never opened.
TEST_F(NinjaEngineTest, StopDuringThePollOfTheRegisteredEntryFailsThePost) {
    fake.setKnobs(fakes::BlogFakeKnobs::DroppedMarker("regist"));
    OnceWhen(
        panel4.get(),
        [this] { return routines->LocationURL().find("/hoge/EntryRegist/") != std::string::npos; },
        [this] { routines->flgStop = true; });
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(fake.entries().size(), 1u);
    EXPECT_TRUE(fake.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/OldEntry/").empty());
}

// The entry list is held from loading and the watchdog is shortened once it is requested. The run
// ends with the stop flag set, unlike the plain failures.
TEST_F(NinjaEngineTest, EntryListThatDoesNotOpenStopsTheRun) {
    fake.holdOldEntry();
    ShortenWatchdogWhen(panel4.get(), routines->TimerTimeout, [this] {
        return !fake.server().requestsTo(NinjaBlogFake::kBlogHost, "/hoge/OldEntry/").empty();
    });
    EXPECT_EQ(Post(), "");
    EXPECT_EQ(fake.entries().size(), 1u);
    EXPECT_TRUE(routines->flgStop);
}

// A blog address missing its closing slash still yields the same entry address, so the engine
// supplies the slash.
TEST_F(NinjaEngineTest, BlogAddressWithoutClosingSlashGivesTheSameAddress) {
    SiteRow row = Row();
    row.blogUrl.pop_back();
    EXPECT_EQ(Post(row), Row().blogUrl + "Entry/301/");
}

TEST_F(NinjaEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    // The engine function is passed in for the dead-address check.
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server(), Post_NINJA);
}

// Login alone ends on the older entry list and never posts an entry.
TEST_F(NinjaEngineTest, LoginLeavesTheBrowserOnTheOlderEntryList) {
    BlogEngineContext ctx = Context(Row());
    EXPECT_TRUE(LoginByKind(Row().kind, ctx));
    EXPECT_EQ(routines->LocationURL(), fake.url(NinjaBlogFake::kBlogHost, "/hoge/OldEntry/"));
    EXPECT_TRUE(EntryPosts().empty());
}

} // namespace

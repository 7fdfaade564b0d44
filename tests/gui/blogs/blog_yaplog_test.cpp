/*
 * Tests for the Yaplog posting engine, run against a fake Yaplog server. The fixture points both
 * Yaplog service settings at the fake's origin and builds a site row from the fake's account. Each
 * post goes through PostByKind with the fixed Shift-JIS title and body. The tests then check the
 * requests the fake recorded and the entries it stored: exact sign-in and save bodies, the order
 * of pages, entry addresses, which category option a word picks, and how each failure ends.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_yaplog_engine.h"
#include "tests/fakes/blog_yaplog_fake.h"

using fakes::YaplogBlogFake;

namespace {

// "日記" and "(カテゴリなし)" in Shift-JIS.
const std::string kSjisDiary = "\x93\xfa\x8b\x4c";
const std::string kSjisNoCategory = "(\x83\x4a\x83\x65\x83\x53\x83\x8a\x82\xc8\x82\xb5)";

// The Shift-JIS title and body encoded byte by byte: a trail byte that is a letter stays as it is.
constexpr char kTitleSjisEncoded[] = "%93%AE%89%E6+%26+%83e%83X%83g%2B1%3D100%25+%7E+%82%DC%82%C6%82%DF";
constexpr char kBodySjisEncoded[] = "%3Cp%3E%96%7B%95%B6+%26+a%2Bb%3Dc+50%25+%7E+%8FI%82%ED%82%E8%3C%2Fp%3E";

class YaplogEngineTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        // The blog and its sign-in share one host on the fake, so both settings take the same
        // origin, and every request lands on one recorded server.
        services.yaplog = fake.origin(YaplogBlogFake::kHost);
        services.yaplogSignIn = fake.origin(YaplogBlogFake::kHost);
    }

    // Passing false stores the blog address without its closing slash. With comments "1" and
    // trackbacks " ", the expected save body in the first test carries comment_permit_flag=1 and
    // trackback_permit_flag=0.
    SiteRow Row(bool closingSlash = true) const {
        SiteRow row = AccountRow(fake, "\x83\x84\x83\x76\x83\x8d\x83\x4f",
                                 fake.blogAddress(closingSlash)); // "ヤプログ"
        row.comments = "1";
        row.trackbacks = " ";
        return row;
    }

    std::string Post(const SiteRow& row, const std::string& word = "Music") {
        BlogEngineContext ctx = Context(row, word);
        return PostByKind(row.kind, ctx, kSjisTitle, kSjisBody);
    }

    // Only the save requests count here, so a test can tell whether the entry was posted at all,
    // apart from whether it was stored.
    std::vector<fakes::RecordedRequest> SavePosts() {
        return fake.server().requestsTo(YaplogBlogFake::kHost, "/core/SaveEntry.blog");
    }

    YaplogBlogFake fake;
};

TEST_F(YaplogEngineTest, PostSendsBothFormsByteForByteInShiftJisAndReturnsTheEntryAddress) {
    // The returned address is the blog address plus archive/ and the entry id, the same 1001 that
    // the save body sends as entry_id.
    EXPECT_EQ(Post(Row()), fake.url(YaplogBlogFake::kHost, "/myblog/archive/1001"));

    const auto signIns = fake.server().requestsTo(YaplogBlogFake::kHost, "/auth/SsoAuth.blog");
    ASSERT_EQ(signIns.size(), 1u);
    // The password is percent-encoded: "&" becomes %26, "+" becomes %2B, "=" becomes %3D, "%"
    // becomes %25 and "~" becomes %7E. The body ends with an empty url field.
    EXPECT_EQ(signIns[0].body,
              "uid=user@example.localhost&pass=p%26ss%2Bw%3Drd%25%7E&btn_login.x=125&btn_login.y=22"
              "&url=");

    const auto saves = SavePosts();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].method, "POST");
    EXPECT_EQ(saves[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // Hidden fields copied from the editor are encoded the same way as the title and body. For
    // example, the token a+b/c=d&e is sent as a%2Bb%2Fc%3Dd%26e, and p q~ as p+q%7E, with the
    // space turned into "+".
    EXPECT_EQ(
        saves[0].body,
        std::string(
            "entry_id=1001&yaplog_category_1st=&yaplog_category_2nd=&yaplog_category_3rd=&entry_type=0"
            "&show_datetime=&groupMemberId=&kind=1&comment_permit_flag=1&trackback_permit_flag=0"
            "&mm_parm=p+q%7E&csrfToken=a%2Bb%2Fc%3Dd%26e&entry_flg=new&org_public_flag=1&title=") +
            kTitleSjisEncoded + "&user_category_id=6&body=" + kBodySjisEncoded +
            "&extend=&excerpt=&html_flag=on&line_add_flag=on&tweet_setting_flg=false&tweet_result_flg=false"
            "&facebook_setting_flg=false&public_flag=1&limit_status=1&password=&draft_tbs=&x=167&y=25");
    // The fake decodes the stored fields back to the original Shift-JIS bytes, so nothing is lost
    // between the engine and the server.
    const auto entries = fake.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fields.at("title"), kSjisTitle);
    EXPECT_EQ(entries[0].fields.at("body"), kSjisBody);
}

TEST_F(YaplogEngineTest, PostOpensThePagesInOrder) {
    ASSERT_NE(Post(Row()), "");
    std::vector<std::string> opened;
    // Favicon fetches are left out, so only the pages the engine opens are compared with the
    // expected sequence below.
    for (const auto& request : fake.server().requests())
        if (request.path != "/favicon.ico")
            opened.push_back(request.method + " " + request.path);
    const std::vector<std::string> expected = {
        "GET /myblog/",
        "GET /auth/Logout.blog",
        "GET /auth/LoginGeneral.blog",
        "POST /auth/SsoAuth.blog",
        "GET /core/WriteEntry.blog",
        "POST /core/SaveEntry.blog",
    };
    EXPECT_EQ(opened, expected);
}

TEST_F(YaplogEngineTest, ABlogAddressStoredWithoutItsClosingSlashGetsOne) {
    EXPECT_EQ(Post(Row(false)), fake.url(YaplogBlogFake::kHost, "/myblog/archive/1001"));
    // The id is trimmed (" 7 " becomes "7"), and a blog address without its slash gets one before
    // archive/ is added.
    EXPECT_EQ(YaplogEntryAddress("http://y.localhost/b/", " 7 "), "http://y.localhost/b/archive/7");
    EXPECT_EQ(YaplogEntryAddress("http://y.localhost/b", "7"), "http://y.localhost/b/archive/7");
}

// Only options inside the user_category_id select count. The "Music" option in the other select
// (value 9) and the "Later" option outside any select are ignored. The value " 6 " is trimmed to
// 6. An empty or blank word picks the no-category option (3). A word with no match gives "0".
TEST_F(YaplogEngineTest, CategoryIdComesFromTheOptionTheWordPicks) {
    const std::string page = "<select name=\"other\"><option value=\"9\">Music</option></select>\n"
                             "<select name=\"user_category_id\">\n<option value=\"3\">" +
                             kSjisNoCategory +
                             "</option>\n<option value=\" 6 \">Music</option>\n<option value=\"5\">" +
                             kSjisDiary + "</option>\n</select><option value=\"99\">Later</option>";
    struct Case {
        std::string word;
        std::string id;
    };
    const Case cases[] = {{"Music", "6"},    {"", "3"},      {"  ", "3"},
                          {kSjisDiary, "5"}, {"Later", "0"}, {"Jazz", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(YaplogCategoryId(page, c.word), c.id);
    }
    // An empty word with no option labelled as the no-category one also gives "0", not the first
    // option's value.
    EXPECT_EQ(
        YaplogCategoryId("<select name=\"user_category_id\"><option value=\"5\">A</option></select>", ""),
        "0");
}

TEST_F(YaplogEngineTest, FailuresEndInAnEmptyAddress) {
    struct Case {
        const char* name;
        fakes::BlogFakeKnobs knobs;
        bool entryPosted;
        bool entryStored;
    };
    // Each case counts two things: whether a save request went out, and whether the fake kept an
    // entry. The last case posts and stores the entry but still ends empty, because the save page
    // lacks its done marker.
    const Case cases[] = {
        {"failed login", fakes::BlogFakeKnobs::FailedLogin(), false, false},
        {"editor without its form", fakes::BlogFakeKnobs::DroppedMarker("editor"), false, false},
        // Checked before saving: an entry published under no known id is never posted.
        {"editor without an entry id", fakes::BlogFakeKnobs::DroppedMarker("entry_id"), false, false},
        {"refused save", fakes::BlogFakeKnobs::RefusedPost(), true, false},
        {"save page without done_box", fakes::BlogFakeKnobs::DroppedMarker("done"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The requests are cleared and the stop flag reset before each case, but entries
        // accumulate across cases. That is why the count is compared with the one taken before the
        // post.
        fake.server().clearRequests();
        fake.setKnobs(c.knobs);
        const std::size_t before = fake.entries().size();
        routines->flgStop = false;
        EXPECT_EQ(Post(Row()), "");
        EXPECT_EQ(SavePosts().size(), c.entryPosted ? 1u : 0u);
        EXPECT_EQ(fake.entries().size(), before + (c.entryStored ? 1u : 0u));
    }
}

TEST_F(YaplogEngineTest, DeadBlogAddressFailsBeforeAnyServicePage) {
    ExpectDeadBlogAddressFailsFirst(Row(), fake.server());
}

TEST_F(YaplogEngineTest, LoginLeavesTheBrowserOnTheListOfEntries) {
    BlogEngineContext ctx = Context(Row());
    // Signing in alone ends on the list of entries and never reaches the save page.
    EXPECT_TRUE(LoginByKind(Row().kind, ctx));
    EXPECT_EQ(routines->LocationURL(), fake.url(YaplogBlogFake::kHost, "/core/ListEntry.blog"));
    EXPECT_TRUE(SavePosts().empty());
}

} // namespace

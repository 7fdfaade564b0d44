/*
 * Unit tests of the run's entry helpers and posted-log helpers. They cover the size field read as
 * a video size and placeholders filled into an embed, and how the entry body and title are built.
 * They also check which addresses count as HTML addresses, how a posted-log row is formatted, and
 * which keys of the log belong to an account or blog.
 */
#include "mainwindow/account_rows.h"
#include "services/run_entry.h"
#include "services/run_posted_log.h"

#include <gtest/gtest.h>

namespace {

// "小", "大" and a full-width space in Shift-JIS.
const std::string kSmall = "\x8F\xAC";
const std::string kLarge = "\x91\xE5";
const std::string kWideBlank = "\x81\x40";

TEST(RunEntry, VideoSizeFollowsTheTrimmedSizeField) {
    struct Case {
        std::string field;
        std::string_view width;
    } cases[] = {{kSmall, "300"}, {" " + kSmall + "\r\n", "300"}, {kLarge, "480"}, {"", "480"}, {"x", "480"}};
    for (const Case& c : cases)
        EXPECT_EQ(run::VideoSizeOf(c.field).width, c.width) << c.field;
    // Every ###W### is replaced, not just the first; the small size gives 300 by 240.
    EXPECT_EQ(run::SizedEmbed("<e w=###W### h=###H###>###W###", run::kSmallVideo), "<e w=300 h=240>300");
}

TEST(RunEntry, BodyKeepsTheEmbedAsMarkupAndTheDescriptionAsText) {
    // With all parts empty, the body still has its four parts joined by line breaks and <br />
    // tags.
    EXPECT_EQ(run::EntryBody("", "", "", ""), "\r\n<br />\r\n\r\n<br />\r\n\r\n<br />\r\n<br />\r\n");
    EXPECT_EQ(
        run::EntryBody("top", "&lt;object&gt;", "a &lt;script&gt; & <b>", "end"),
        "top\r\n<br />\r\n<object>\r\n<br />\r\na &lt;script&gt; &amp; &lt;b&gt;\r\n<br />\r\nend<br />\r\n");
    EXPECT_EQ(run::EntryTitle("clip &amp; more"), "clip & more");
}

TEST(RunEntry, HtmlAddressNeedsHttpAndTenBytes) {
    EXPECT_FALSE(run::IsAcceptedHtmlAddress("http://"));
    EXPECT_FALSE(run::IsAcceptedHtmlAddress("http://a1"));
    EXPECT_TRUE(run::IsAcceptedHtmlAddress("http://a12"));
    EXPECT_FALSE(run::IsAcceptedHtmlAddress("ftp://example.localhost/"));
}

TEST(RunPostedLog, RowTrimsTheAccountFieldsButNotTheKey) {
    const run::PostedRow row{"[[MOVIE_Y]]",  " alice\t",           "FC2 ", " id", "b1 ",
                             " http://v/1 ", "2030/01/10 12:00:00"};
    EXPECT_EQ(run::FormatPostedRow(row),
              "[[MOVIE_Y]]\talice\tFC2\tid\tb1\t http://v/1 \t2030/01/10 12:00:00");
}

TEST(RunPostedLog, KeysCountForTheSameAccountOrTheSameBlog) {
    SiteRow blog;
    blog.kind = "FC2";
    blog.loginId = "id";
    blog.blogId = "b1";
    const mainwindow::StringList log = {
        "[[MOVIE_Y]]\talice\tSeesaa\tother\tb9\tk-same-account\tt",
        "[[MOVIE_Y]]\tbob\tFC2\tid\tb1\tk-same-blog\tt",
        "[[MOVIE_Y]]\tbob\tFC2\tid\tb2\tk-other-blog\tt",
        "[[MOVIE_D]]\talice\tFC2\tid\tb1\tk-other-tag\tt",
        kWideBlank + "[[MOVIE_Y]]\t" + kWideBlank + "alice" + kWideBlank + "\tx\tx\tx\tk-wide-blanks\tt",
    };
    // A key counts when the tag matches and either the account name matches or the kind, login and
    // blog id all do. This is why the b2 row and the [[MOVIE_D]] row drop out. Full-width blanks
    // around the tag and account are trimmed too.
    EXPECT_EQ(run::PostedKeys(log, "[[MOVIE_Y]]", "alice", blog),
              (mainwindow::StringList{"k-same-account", "k-same-blog", "k-wide-blanks"}));
    EXPECT_TRUE(run::PostedKeys(log, "[[MOVIE_N]]", "alice", blog).empty());
}

} // namespace

/*
 * Unit tests for the pure helpers behind a run and for the posted-log rows. They call the
 * functions directly with literal inputs and compare exact strings, so no window or fake server is
 * involved. The size cases check which field text picks each player size. The body cases pin the
 * CRLF and <br /> layout an entry gets. The embed cases pass each search page's builder output
 * through SizedEmbed and EntryBody, so escaping is checked from scraped value to finished body.
 * The posted-log cases pin the tab-separated row format and which earlier rows count as already
 * posted.
 */
#include "accounts/account_rows.h"
#include "run/run_entry.h"
#include "run/run_posted_log.h"
#include "search/search_dailymotion_page.h"
#include "search/search_fc2video_page.h"
#include "search/search_nicovideo_page.h"
#include "search/search_youtube_feed.h"

#include <gtest/gtest.h>

namespace {

// "小", "大" and a full-width space in Shift-JIS.
const std::string kSmall = "\x8F\xAC";
const std::string kLarge = "\x91\xE5";
const std::string kWideBlank = "\x81\x40";

TEST(RunEntry, VideoSizeFollowsTheTrimmedSizeField) {
    // Each case pairs a raw size field with the width it must yield. Only the small Shift-JIS word
    // gives 300, also when wrapped in ASCII blanks and CRLF. The large word, an empty field and
    // any other text all give 480, so large is what an unknown field falls back to.
    struct Case {
        std::string field;
        std::string_view width;
    } cases[] = {{kSmall, "300"}, {" " + kSmall + "\r\n", "300"}, {kLarge, "480"}, {"", "480"}, {"x", "480"}};
    for (const Case& c : cases)
        EXPECT_EQ(run::VideoSizeOf(c.field).width, c.width) << c.field;
    // Every ###W### placeholder is replaced, not only the first. With kSmallVideo both become 300
    // and ###H### becomes 240.
    EXPECT_EQ(run::SizedEmbed("<e w=###W### h=###H###>###W###", run::kSmallVideo), "<e w=300 h=240>300");
}

TEST(RunEntry, BodyKeepsTheEmbedAsMarkupAndTheDescriptionAsText) {
    // With all four parts empty the body is still the bare skeleton. The first three parts are
    // each followed by CRLF, <br /> and CRLF, and the last part by <br /> and CRLF only.
    EXPECT_EQ(run::EntryBody("", "", "", ""), "\r\n<br />\r\n\r\n<br />\r\n\r\n<br />\r\n<br />\r\n");
    // The embed arrives entity-escaped and comes back as markup (&lt;object&gt; becomes <object>).
    // The description loses its tags, its bare & becomes &amp;, and its existing entities stay as
    // they are. The first and last parts pass through unchanged.
    EXPECT_EQ(
        run::EntryBody("top", "&lt;object&gt;", "a &lt;script&gt; & <b>bold</b> <a href=\"x\">link</a>",
                       "end"),
        "top\r\n<br />\r\n<object>\r\n<br />\r\na &lt;script&gt; &amp; bold link\r\n<br />\r\nend<br />\r\n");
    // Titles are unescaped, so &amp; comes back as a single &.
    EXPECT_EQ(run::EntryTitle("clip &amp; more"), "clip & more");
}

// Scraped titles and ids as the pages write them (entities and all), through the search's embed builder and
// the entry's body: each must stay inside its attribute, or be text, on the blog.
TEST(RunEntry, ScrapedValuesStayInsideThePlayersAttributes) {
    // Each case holds a builder's output for values full of quotes, brackets and ampersands, and
    // the exact markup that must reach the body. Inside attributes and link text these come out as
    // numeric references (&#34;, &#60;, &#62;, &#38;), whether they arrived as named entities or
    // as raw characters. The builders' own & in query strings such as ?w=480&h=385 stays raw.
    struct Case {
        const char* site;
        std::string embed;
        std::string expected;
    } cases[] = {
        {"FC2 video",
         Fc2VideoEmbed("http://st.localhost", "http://fc2.localhost", "ID1",
                       "Say &quot;hi&quot; &lt;b&gt; & go"),
         "<script src=\"http://st.localhost/video/js/outerplayer.min.js\" "
         "url=\"http://fc2.localhost/ja/content/"
         "ID1/\" tk=\"\" tl=\"Say &#34;hi&#34; &#60;b&#62; &#38; go\" w=\"480\" h=\"385\" charset=\"UTF-8\">"
         "</script>"},
        {"niconico",
         NicovideoEmbed("http://ext.localhost", "sm9&quot;x", "http://nico.localhost/watch/sm9&quot;x",
                        "&lt;b&gt;big&lt;/b&gt; &quot;q&quot;"),
         "<script type=\"text/javascript\" src=\"http://ext.localhost/thumb_watch/sm9&#34;x?w=480&h=385\">"
         "</script><noscript><a href=\"http://nico.localhost/watch/sm9&#34;x\">&#60;b&#62;big&#60;/b&#62; "
         "&#34;q&#34;</a></noscript>"},
        {"YouTube", YouTubeEmbed("http://yt.localhost", "v\"1<i>"),
         "<object width=\"480\" height=\"385\"><param name=\"movie\" value=\"http://yt.localhost/v/"
         "v&#34;1&#60;i&#62;?fs=1&hl=ja_JP&rel=0\"></param><param name=\"allowFullScreen\" "
         "value=\"true\"></param>"
         "<param name=\"allowscriptaccess\" value=\"always\"></param><embed src=\"http://yt.localhost/v/"
         "v&#34;1&#60;i&#62;?fs=1&hl=ja_JP&rel=0\" type=\"application/x-shockwave-flash\" "
         "allowscriptaccess=\"always\" "
         "allowfullscreen=\"true\" width=\"480\" height=\"385\"></embed></object>"},
        {"Dailymotion", DailymotionEmbed("http://dm.localhost", "x1&quot;&gt;"),
         "<iframe frameborder=\"0\" width=\"480\" height=\"385\" "
         "src=\"http://dm.localhost/embed/video/x1&#34;&#62;\"></iframe>"},
    };
    for (const Case& c : cases) {
        // kLargeVideo sizes every player to 480 by 385, which the expected strings carry. The
        // embed is the second part of an otherwise empty body skeleton.
        const std::string body = run::EntryBody("", run::SizedEmbed(c.embed, run::kLargeVideo), "", "");
        EXPECT_EQ(body, "\r\n<br />\r\n" + c.expected + "\r\n<br />\r\n\r\n<br />\r\n<br />\r\n") << c.site;
    }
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
    // Only rows with the same tag count. Among them a row matches when its user is the given user
    // (any blog), or when its kind, login id and blog id equal the blog's (any user). So b9 of
    // another kind matches through alice, b1 matches through bob's blog, and b2 matches neither.
    // The last row shows the tag and user are compared after full-width blanks are trimmed.
    const appdata::StringList log = {
        "[[MOVIE_Y]]\talice\tSeesaa\tother\tb9\tk-same-account\tt",
        "[[MOVIE_Y]]\tbob\tFC2\tid\tb1\tk-same-blog\tt",
        "[[MOVIE_Y]]\tbob\tFC2\tid\tb2\tk-other-blog\tt",
        "[[MOVIE_D]]\talice\tFC2\tid\tb1\tk-other-tag\tt",
        kWideBlank + "[[MOVIE_Y]]\t" + kWideBlank + "alice" + kWideBlank + "\tx\tx\tx\tk-wide-blanks\tt",
    };
    EXPECT_EQ(run::PostedKeys(log, "[[MOVIE_Y]]", "alice", blog),
              (appdata::StringList{"k-same-account", "k-same-blog", "k-wide-blanks"}));
    // A tag no row carries yields an empty list, not an error.
    EXPECT_TRUE(run::PostedKeys(log, "[[MOVIE_N]]", "alice", blog).empty());
}

} // namespace

/*
 * Tests the conversion of an Atom search feed into hit lines. ParseYouTubeFeed takes the reply,
 * the base addresses, whether to keep descriptions, how many hits may still be taken and a stop
 * test it calls while reading. It returns the hits and whether the reply was well-formed XML. Each
 * hit is a six-field line: title, embed markup, empty, watch address, mobile address and
 * description.
 */
#include "search/search_movie_hit.h"
#include "search/search_youtube_feed.h"

#include <gtest/gtest.h>

namespace {

// The second base feeds the watch and embed addresses, and the third feeds the mobile address.
const YouTubeAddresses kAddresses{"http://feed.localhost", "http://player.localhost",
                                  "http://mobile.localhost"};

std::string Feed(const std::string& entries) {
    return "<?xml version='1.0' encoding='UTF-8'?>\n"
           "<feed xmlns='http://www.w3.org/2005/Atom' "
           "xmlns:openSearch='http://a9.com/-/spec/opensearchrss/1.0/'"
           " xmlns:media='http://search.yahoo.com/mrss/' xmlns:yt='http://gdata.youtube.com/schemas/2007'>\n"
           "<id>http://feed.localhost/feeds/api/videos</id>\n"
           "<title type='text'>YouTube Videos</title>\n"
           "<openSearch:totalResults>2</openSearch:totalResults>\n" +
           entries + "</feed>\n";
}

// content defaults to "about". The alternate link carries feature=youtube_gdata, which the hit
// must not keep.
std::string Entry(const std::string& id, const std::string& title, const std::string& content = "about") {
    return "<entry><id>http://feed.localhost/feeds/api/videos/" + id +
           "</id>"
           "<title type='text'>" +
           title +
           "</title>"
           "<content type='text'>" +
           content +
           "</content>"
           "<link rel='alternate' type='text/html' href='http://player.localhost/watch?v=" +
           id +
           "&amp;feature=youtube_gdata'/>"
           "<link rel='self' href='http://feed.localhost/feeds/api/videos/" +
           id +
           "'/>"
           "<media:group><media:title type='plain'>" +
           title + "</media:title></media:group></entry>\n";
}

// This stop test never stops, so the whole feed is read.
SearchStopTest NeverStop() {
    return [] { return false; };
}

// A room of 50 is more than any feed here holds, so only the room test is capped.
YouTubeFeedPage Parse(const std::string& reply, bool withDescription = true, std::size_t room = 50) {
    return ParseYouTubeFeed(reply, kAddresses, withDescription, room, NeverStop());
}

} // namespace

// The title's entities are decoded and its UTF-8 converted. The watch address loses &feature=...,
// the mobile address is a fixed query ending in v=<id>, and the description's line breaks vanish
// without blanks.
TEST(SearchYouTubeFeed, BuildsOneHitPerEntryInFeedOrder) {
    const auto page =
        Parse(Feed(Entry("abc", "\xE7\x8C\xAB &amp; dog", "line1\r\nline2\nline3") + Entry("xyz", "second")));
    ASSERT_TRUE(page.wellFormed);
    ASSERT_EQ(page.hits.size(), 2u);
    EXPECT_EQ(
        page.hits[0],
        "\x94\x4C & dog\t" + YouTubeEmbed("http://player.localhost", "abc") +
            "\t\thttp://player.localhost/watch?v=abc\t"
            "http://mobile.localhost/watch?gl=JP&warned=True&client=mv-google&hl=ja&v=abc\tline1line2line3");
    EXPECT_EQ(MovieHitField(page.hits[1], 1), "second");
    EXPECT_EQ(MovieHitField(page.hits[1], 4), "http://player.localhost/watch?v=xyz");
}

// Inside the markup the query parts are joined with &amp;.
TEST(SearchYouTubeFeed, EmbedCarriesPlayerAddressVideoIdAndSizePlaceholders) {
    EXPECT_EQ(
        YouTubeEmbed("http://p", "id1"),
        "<object width=\"###W###\" height=\"###H###\"><param name=\"movie\" "
        "value=\"http://p/v/id1?fs=1&amp;hl=ja_JP&amp;rel=0\"></param>"
        "<param name=\"allowFullScreen\" value=\"true\"></param>"
        "<param name=\"allowscriptaccess\" value=\"always\"></param>"
        "<embed src=\"http://p/v/id1?fs=1&amp;hl=ja_JP&amp;rel=0\" type=\"application/x-shockwave-flash\" "
        "allowscriptaccess=\"always\" allowfullscreen=\"true\" width=\"###W###\" height=\"###H###\">"
        "</embed></object>");
}

// With withDescription false, field 6 is empty even though the entry has content.
TEST(SearchYouTubeFeed, WithoutDescriptionFieldSixIsEmpty) {
    const auto page = Parse(Feed(Entry("abc", "t", "some text")), false);
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 6), "");
}

// An entry without an alternate link still gives a hit. Its watch and mobile fields are empty, and
// the embed holds an empty id.
TEST(SearchYouTubeFeed, EntryWithoutWatchLinkStillGivesAHit) {
    const auto page = Parse(Feed("<entry><title>lonely</title><link rel='self' href='http://x/y'/></entry>"));
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 4), "");
    EXPECT_EQ(MovieHitField(page.hits[0], 5), "");
    EXPECT_NE(MovieHitField(page.hits[0], 2).find("/v/?fs=1&amp;hl=ja_JP&amp;rel=0"), std::string::npos);
}

// A later link without an href leaves field 4 empty, even though an earlier link gave a watch
// address.
TEST(SearchYouTubeFeed, LinkWithoutHrefEmptiesTheWatchAddress) {
    const auto page = Parse(Feed("<entry><link href='http://p/watch?v=a1'/><link rel='x'/></entry>"));
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 4), "");
}

// Only the feature parameter is removed, and &amp; is decoded to &. The embed and mobile addresses
// take v only up to the next parameter.
TEST(SearchYouTubeFeed, FeatureParameterGoesAndLaterParametersStay) {
    const auto page = Parse(
        Feed("<entry><link href='http://p/watch?v=a1&amp;feature=youtube_gdata&amp;list=L9'/></entry>"));
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 4), "http://p/watch?v=a1&list=L9");
    EXPECT_NE(MovieHitField(page.hits[0], 2).find("/v/a1?fs=1"), std::string::npos);
    EXPECT_EQ(MovieHitField(page.hits[0], 5),
              "http://mobile.localhost/watch?gl=JP&warned=True&client=mv-google&hl=ja&v=a1");
}

// A title with a child element reads as empty, and an empty content element gives an empty
// description.
TEST(SearchYouTubeFeed, TitleWithMarkupInsideIsEmpty) {
    const auto page = Parse(Feed("<entry><title>a<b>bold</b></title><content/></entry>"));
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 1), "");
    EXPECT_EQ(MovieHitField(page.hits[0], 6), "");
}

// A single text or CDATA node is taken as it stands, blanks included. A title of only blanks reads
// as empty, and two nodes (text plus a comment or CDATA) read as empty.
TEST(SearchYouTubeFeed, TitleIsTakenOnlyFromASingleTextNode) {
    const struct {
        const char* title;
        const char* expected;
    } cases[] = {
        {"<title><![CDATA[a<b>]]></title>", "a<b>"},
        {"<title> spaced </title>", " spaced "},
        {"<title>   </title>", ""},
        {"<title>a<!--c-->b</title>", ""},
        {"<title>a<![CDATA[b]]></title>", ""},
        {"<title/>", ""},
    };
    for (const auto& c : cases) {
        const auto page = Parse(Feed(std::string("<entry>") + c.title + "</entry>"));
        ASSERT_EQ(page.hits.size(), 1u) << c.title;
        EXPECT_EQ(MovieHitField(page.hits[0], 1), c.expected) << c.title;
    }
}

// The &#9; tab becomes a blank. A four-byte character becomes "?" here, whereas the page parsers
// drop such characters.
TEST(SearchYouTubeFeed, TabInTitleBecomesABlankAndLackingCharactersAQuestionMark) {
    const auto page = Parse(Feed(Entry("abc", "a&#9;b \xF0\x9F\x98\x80")));
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 1), "a b ?");
    EXPECT_EQ(MovieHitField(page.hits[0], 4), "http://player.localhost/watch?v=abc");
}

// Entries are not deduplicated by video id.
TEST(SearchYouTubeFeed, SameVideoTwiceGivesTwoHits) {
    EXPECT_EQ(Parse(Feed(Entry("abc", "t") + Entry("abc", "t"))).hits.size(), 2u);
}

// With room 2 the third entry is never taken, and the order stays the feed's.
TEST(SearchYouTubeFeed, TakesNoMoreThanTheRoomLeft) {
    const auto page = Parse(Feed(Entry("a", "1") + Entry("b", "2") + Entry("c", "3")), true, 2);
    ASSERT_EQ(page.hits.size(), 2u);
    EXPECT_EQ(MovieHitField(page.hits[1], 1), "2");
}

// Any malformed reply gives wellFormed false and no hits. An empty feed is well-formed with zero
// hits.
TEST(SearchYouTubeFeed, ReplyThatIsNotXmlIsReported) {
    for (const std::string reply : {"", "<feed><entry></feed>", "<html>Service Unavailable"}) {
        const auto page = Parse(reply);
        EXPECT_FALSE(page.wellFormed) << reply;
        EXPECT_TRUE(page.hits.empty());
    }
    EXPECT_TRUE(Parse(Feed("")).wellFormed);
    // Broken markup after the entries taken still rejects the whole reply.
    const auto page = Parse(Feed(Entry("a", "1") + Entry("b", "2") + "<entry>"), true, 1);
    EXPECT_FALSE(page.wellFormed);
    EXPECT_TRUE(page.hits.empty());
}

// The stop test answers true on its seventh call, while the first entry's links are being read.
// That entry is kept with what was read so far, so its watch field is empty. The second entry is
// never reached.
TEST(SearchYouTubeFeed, StopKeepsTheEntryInHandAndEndsThePage) {
    // Tests before the stop answers: the feed's id, title and totalResults, the first entry, and that
    // entry's id and title; its links are never read.
    int calls = 0;
    const auto page = ParseYouTubeFeed(Feed(Entry("a", "first") + Entry("b", "second")), kAddresses, true, 50,
                                       [&calls] { return ++calls > 6; });
    ASSERT_EQ(page.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(page.hits[0], 1), "first");
    EXPECT_EQ(MovieHitField(page.hits[0], 4), "");
}

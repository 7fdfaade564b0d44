/*
 * Tests the search addresses, the parsing of list items into hits with a next-page flag, the
 * external player address, the check on its reply and the embed script. Item writes one list item
 * with a link, an optional thumbnail, title markup and a comment span. The parser takes the page
 * text, the site base and the current page number.
 */
#include "search/search_nicovideo_page.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kSite = "http://nico.localhost";

// An empty thumb writes no img at all, which is how the tests make an item lack its thumbnail.
std::string Item(const std::string& link, const std::string& thumb, const std::string& titleHtml,
                 const std::string& comment) {
    std::string item =
        "<li class=\"item\"><div class=\"itemThumb\" data-id=\"x\">\n<a href=\"" + link + "\">";
    if (!thumb.empty())
        item += "<img data-original=\"" + thumb + "\" src=\"blank.gif\">";
    return item + "</a></div>\n<p class=\"itemTitle\">" + titleHtml +
           "</p>\n<p class=\"itemDescription\">"
           "<span class=\"itemComment\">" +
           comment + "</span></p></li>\n";
}

// Needs find to occur in text. With npos, std::string::replace throws out_of_range.
std::string ReplaceFirst(std::string text, const std::string& find, const std::string& by) {
    return text.replace(text.find(find), find.size(), by);
}

} // namespace

// The first page carries a tracking parameter. Later pages use page=N with sort=n and order=d.
TEST(SearchNicovideoPage, SearchAddressesOfFirstAndLaterPages) {
    EXPECT_EQ(NicovideoPageUrl(kSite, "cat+dog", 1),
              "http://nico.localhost/search/cat+dog?track=nicouni_search_keyword");
    EXPECT_EQ(NicovideoPageUrl(kSite, "cat+dog", 2),
              "http://nico.localhost/search/cat+dog?page=2&sort=n&order=d");
}

// The query is cut from the link, so "/watch/sm9?ref=search" gives the id sm9. The title comes
// from the title attribute, even on an anchor without href. The description comes from
// itemComment, with line breaks removed and without a blank.
TEST(SearchNicovideoPage, ReadsItemsWithTheLinksQueryCut) {
    const auto page = ParseNicovideoPage(
        Item("/watch/sm9?ref=search", "http://tn/9", "<a href=\"/watch/sm9\" title=\"\xE7\x8C\xAB t\">x</a>",
             "\xE8\xAA\xAC\xE6\x98\x8E\r\nmore") +
            Item("/watch/so10", "http://tn/10", "<a title=\"second\">y</a>", "d"),
        kSite, 1);
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.items[0].watchUrl, "http://nico.localhost/watch/sm9");
    EXPECT_EQ(page.items[0].videoId, "sm9");
    EXPECT_EQ(page.items[0].title, "\x94\x4C t");
    EXPECT_EQ(page.items[0].description, "\x90\xE0\x96\xBEmore");
    EXPECT_EQ(page.items[1].title, "second");
    EXPECT_EQ(page.items[1].videoId, "so10");
}

// A title attribute of only a blank falls back to the anchor text with its tags stripped and its
// ends trimmed: " <b>X</b> clip " becomes "X clip".
TEST(SearchNicovideoPage, BlankTitleAttributeFallsBackToTheLinkText) {
    const auto page =
        ParseNicovideoPage(Item("/watch/sm1", "http://tn/1",
                                "<a href=\"/watch/sm1\" title=\" \"> <b>\xE7\x8C\xAB</b> clip </a>", ""),
                           kSite, 1);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].title, "\x94\x4C clip");
}

// In turn, the lacking items miss the thumbnail, the link, the titled anchor or the comment span.
// Exactly the second item must come out whole.
TEST(SearchNicovideoPage, AnItemLackingAFieldIsPassedOverNotFilledFromTheNextOne) {
    const std::string lacking[] = {
        Item("/watch/sm1", "", "<a title=\"a\">x</a>", "c1"),
        ReplaceFirst(Item("/watch/sm1", "http://tn/1", "<a title=\"a\">x</a>", "c1"),
                     "<a href=\"/watch/sm1\">", "<span>"),
        Item("/watch/sm1", "http://tn/1", "<b>no title</b>", "c1"),
        ReplaceFirst(Item("/watch/sm1", "http://tn/1", "<a title=\"a\">x</a>", "c1"), "itemComment", "other"),
    };
    for (const std::string& first : lacking) {
        const auto page = ParseNicovideoPage(
            first + Item("/watch/sm2", "http://tn/2", "<a title=\"b\">y</a>", "c2"), kSite, 1);
        ASSERT_EQ(page.items.size(), 1u) << first;
        EXPECT_EQ(page.items[0].videoId, "sm2");
        EXPECT_EQ(page.items[0].title, "b");
        EXPECT_EQ(page.items[0].description, "c2");
    }
}

// A /mylist/ link and a /watch/ link with an empty id both give no item.
TEST(SearchNicovideoPage, ItemWithoutAWatchLinkIsDropped) {
    const auto page = ParseNicovideoPage(Item("/mylist/5", "http://tn/5", "<a title=\"m\">", "") +
                                             Item("/watch/", "http://tn/6", "<a title=\"n\">", ""),
                                         kSite, 1);
    EXPECT_TRUE(page.items.empty());
}

// Only a link to page+1 counts, and its & must be written as &amp;.
TEST(SearchNicovideoPage, NextPageNeedsTheLinkToPageNPlusOne) {
    EXPECT_TRUE(ParseNicovideoPage("<a href=\"/search/k?page=2&amp;sort=n\">", kSite, 1).nextPage);
    EXPECT_FALSE(ParseNicovideoPage("<a href=\"/search/k?page=3&amp;sort=n\">", kSite, 1).nextPage);
    EXPECT_FALSE(ParseNicovideoPage("<a href=\"/search/k?page=2&sort=n\">", kSite, 1).nextPage);
}

// A reply holding a movie_type entry is accepted, and plain other text is refused. The embed puts
// the size placeholders on the player script and a noscript link with the watch address and the
// title.
TEST(SearchNicovideoPage, CheckAndEmbedUseTheExternalPlayer) {
    EXPECT_EQ(NicovideoPlayerUrl("http://ext.localhost", "sm9"), "http://ext.localhost/thumb_watch/sm9");
    EXPECT_TRUE(NicovideoCheckAccepts("var x = {movie_type: 'flv'}"));
    EXPECT_FALSE(NicovideoCheckAccepts("deleted"));
    EXPECT_EQ(
        NicovideoEmbed("http://ext.localhost", "sm9", "http://nico.localhost/watch/sm9", "\x94\x4C"),
        "<script type=\"text/javascript\" src=\"http://ext.localhost/thumb_watch/sm9?w=###W###&h=###H###\">"
        "</script><noscript><a href=\"http://nico.localhost/watch/sm9\">\x94\x4C</a></noscript>");
}

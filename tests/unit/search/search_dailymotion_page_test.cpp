/*
 * Tests the search-page address, the parsing of a result page into items plus a next-page flag,
 * and the embed markup. Item writes one result in the page's own layout, so single fields can be
 * cut out of it with ReplaceFirst. The parser takes the page text, the site base, the encoded
 * keyword and the current page number. Only the keyword and page number are used to spot the link
 * to the next page.
 */
#include "search/search_dailymotion_page.h"

#include <gtest/gtest.h>

namespace {

// Site base that every built address starts with.
constexpr std::string_view kSite = "http://dm.localhost";

// One result as the page writes it: every field after the duration badge.
std::string Item(const std::string& link, const std::string& title, const std::string& description) {
    return "<div class=\"media-block\"><span class=\"badge badge-duration\">1:23</span>\n"
           "<a href=\"" +
           link + "\" class=\"preview_link\" title=\"" + title +
           "\"><img src=\"t.jpg\"></a>\n"
           "<div class=\"description foreground2 mrg-btm-sm\">" +
           description + "</div></div>\n";
}

// Needs find to occur in text. With npos, std::string::replace throws out_of_range.
std::string ReplaceFirst(std::string text, const std::string& find, const std::string& by) {
    return text.replace(text.find(find), find.size(), by);
}

} // namespace

TEST(SearchDailymotionPage, RequestAddressCarriesKeywordAndPageNumber) {
    // The path is /jp/relevance/search/<keyword>/<page>. The keyword is placed as given, already
    // encoded.
    EXPECT_EQ(DailymotionPageUrl(kSite, "cat+dog", 1), "http://dm.localhost/jp/relevance/search/cat+dog/1");
    EXPECT_EQ(DailymotionPageUrl(kSite, "%E7%8C%AB", 12),
              "http://dm.localhost/jp/relevance/search/%E7%8C%AB/12");
}

// UTF-8 fields come out in the code page. A literal "?" in the title is dropped, and line breaks
// in the description vanish without a blank. The video id is the path part after /video/ up to the
// first underscore, or the whole part when there is none.
TEST(SearchDailymotionPage, ReadsTitleAddressIdAndDescriptionOfEachItem) {
    const auto page = ParseDailymotionPage(
        Item("/video/x1abc_cat-video", "\xE7\x8C\xAB video?", "\xE8\xAA\xAC\xE6\x98\x8E\r\nline\ntwo") +
            Item("/video/x2def", "plain", "d"),
        kSite, "cat", 1);
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.items[0].title, "\x94\x4C video");
    EXPECT_EQ(page.items[0].watchUrl, "http://dm.localhost/video/x1abc_cat-video");
    EXPECT_EQ(page.items[0].videoId, "x1abc");
    EXPECT_EQ(page.items[0].description, "\x90\xE0\x96\xBElinetwo");
    EXPECT_EQ(page.items[1].videoId, "x2def");
    // There is no page link in the text, so nextPage stays false.
    EXPECT_FALSE(page.nextPage);
}

// A four-byte UTF-8 character that the code page cannot hold is removed, and so is a literal "?"
// in the description.
TEST(SearchDailymotionPage, CharactersTheCodePageLacksAreDropped) {
    const auto page = ParseDailymotionPage(Item("/video/x1_a",
                                                "a\xF0\x9F\x98\x80"
                                                "b",
                                                "c?d"),
                                           kSite, "k", 1);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].title, "ab");
    EXPECT_EQ(page.items[0].description, "cd");
}

// Only links under /video/ with a non-empty id become items.
TEST(SearchDailymotionPage, ItemsWithoutAVideoLinkAreLeftOut) {
    const auto page =
        ParseDailymotionPage(Item("/user/someone", "u", "") + Item("/video/", "empty id", ""), kSite, "k", 1);
    EXPECT_TRUE(page.items.empty());
}

// In turn, the lacking blocks have nothing but a duration badge, no title attribute, no href, or
// no description class. Exactly the second item must come out, with its own fields, so no field of
// it may be paired with the broken first one.
TEST(SearchDailymotionPage, AnItemLackingAFieldIsPassedOverNotFilledFromTheNextOne) {
    const std::string full = Item("/video/x1_a", "one", "d1");
    const std::string lacking[] = {
        "<span class=\"badge badge-duration\">0:10</span>\n",
        ReplaceFirst(full, " title=\"one\"", ""),
        ReplaceFirst(full, "<a href=\"/video/x1_a\"", "<a"),
        ReplaceFirst(full, "description foreground2", "summary"),
    };
    for (const std::string& first : lacking) {
        const auto parsed = ParseDailymotionPage(first + Item("/video/x9z", "next", "d9"), kSite, "k", 1);
        ASSERT_EQ(parsed.items.size(), 1u) << first;
        EXPECT_EQ(parsed.items[0].videoId, "x9z");
        EXPECT_EQ(parsed.items[0].title, "next");
        EXPECT_EQ(parsed.items[0].description, "d9");
    }
}

// nextPage needs the quoted href to /jp/relevance/search/<keyword>/<page+1>. On page 2, a link to
// page 2 does not count, and neither does a link for a different keyword.
TEST(SearchDailymotionPage, NextPageNeedsTheQuotedLinkToPageNPlusOne) {
    const std::string item = Item("/video/x1_a", "t", "d");
    EXPECT_TRUE(
        ParseDailymotionPage(item + "<a href=\"/jp/relevance/search/cat+dog/2\">2</a>", kSite, "cat+dog", 1)
            .nextPage);
    EXPECT_FALSE(
        ParseDailymotionPage(item + "<a href=\"/jp/relevance/search/cat+dog/2\">2</a>", kSite, "cat+dog", 2)
            .nextPage);
    EXPECT_FALSE(
        ParseDailymotionPage(item + "<a href=\"/jp/relevance/search/cat/2\">", kSite, "cat+dog", 1).nextPage);
}

// The markup keeps ###W### and ###H### as literal width and height placeholders.
TEST(SearchDailymotionPage, EmbedIsTheSitesIframe) {
    EXPECT_EQ(DailymotionEmbed(kSite, "x1abc"),
              "<iframe frameborder=\"0\" width=\"###W###\" height=\"###H###\" "
              "src=\"http://dm.localhost/embed/video/x1abc\"></iframe>");
}

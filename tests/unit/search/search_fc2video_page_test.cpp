/*
 * Tests the list-page addresses, the parsing of list pages into items, the embed script, and the
 * check request with its signature and refusal test. Block writes one video block with CRLF line
 * ends, an optional member mark and a comment paragraph holding markup. The parser reads a block
 * from its opening div to the closing marker comment.
 */
#include "search/search_fc2video_check.h"
#include "search/search_fc2video_page.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kSite = "http://fc2.localhost";

// One video block of a list page (Shift-JIS), its member mark given as the element's inner text.
std::string Block(const std::string& id, const std::string& title, const std::string& mark) {
    std::string block = "<div class=\"video_list_renew clearfix\">\r\n"
                        "<div class=\"thumb\"><a href=\"http://fc2.localhost/content/" +
                        id + "/\" title=\"" + title + "\"><img src=\"t.jpg\"></a></div>\r\n";
    if (!mark.empty())
        block += "<ul><li class=\"member_icon\"><span>" + mark + "</span></li></ul>\r\n";
    block += "<p class=\"comments\">Line <b>one</b>\r\n two </p>\r\n"
             "</div>\r\n<!--/video_list_renew-->\r\n";
    return block;
}

} // namespace

// The first page carries a fixed percent-encoded sub parameter. Later pages put page=N first and
// leave sort and order empty.
TEST(SearchFc2VideoPage, ListAddressesOfFirstAndLaterPages) {
    EXPECT_EQ(Fc2VideoListUrl(kSite, "cat+dog", 1),
              "http://fc2.localhost/list.php?sobj_keyword=cat+dog&m=scont&sub=%E6%A4%9C%E7%B4%A2");
    EXPECT_EQ(Fc2VideoListUrl(kSite, "cat+dog", 3),
              "http://fc2.localhost/list.php?page=3&sobj_keyword=cat+dog&m=scont&sort=&order=");
}

// Of the four blocks, only the one whose mark is the third test string is dropped. No mark, the
// second mark and an unknown word all pass. In the description, tags go and the line break is
// removed: "Line <b>one</b>\r\n two " becomes "Line one two". The id is the path segment after
// /content/.
TEST(SearchFc2VideoPage, ReadsOpenBlocksAndDropsMembersOnlyOnes) {
    const std::string page = "<html>\n" + Block("20140101AbCd", "\x94\x4C title", "") +
                             Block("20140102EfGh", "everyone", "\x91\x53\x88\xF5") +
                             Block("20140103IjKl", "members", "\x89\xEF\x88\xF5") +
                             Block("20140104MnOp", "small", "smallgroup") + "</html>";
    const auto parsed = ParseFc2VideoPage(page, kSite);
    ASSERT_EQ(parsed.items.size(), 3u);
    EXPECT_EQ(parsed.items[0].title, "\x94\x4C title");
    EXPECT_EQ(parsed.items[0].watchUrl, "http://fc2.localhost/content/20140101AbCd/");
    EXPECT_EQ(parsed.items[0].videoId, "20140101AbCd");
    EXPECT_EQ(parsed.items[0].description, "Line one two");
    EXPECT_EQ(parsed.items[1].videoId, "20140102EfGh");
    EXPECT_EQ(parsed.items[2].videoId, "20140104MnOp");
    EXPECT_FALSE(parsed.nextPage);
}

// The closing marker on the opening line ends the block at once, so the link on the next line
// belongs to no block.
TEST(SearchFc2VideoPage, BlockClosedOnItsFirstLineIsEmpty) {
    const std::string page = "<div class=\"video_list_renew clearfix\"><!--/video_list_renew-->\n"
                             "<a href=\"http://fc2.localhost/content/X1/\" title=\"t\">\n";
    EXPECT_TRUE(ParseFc2VideoPage(page, kSite).items.empty());
}

// A link that does not start with the site base followed by /content/ does not make an item.
TEST(SearchFc2VideoPage, BlockWithoutAContentLinkIsLeftOut) {
    const std::string page =
        "<div class=\"video_list_renew clearfix\">\r\n<a href=\"http://other/x\" title=\"t\">\r\n";
    EXPECT_TRUE(ParseFc2VideoPage(page, kSite).items.empty());
}

// The flag comes from a link whose text is &gt;. A numbered link to page 2 alone is not enough.
TEST(SearchFc2VideoPage, NextPageIsTheGreaterThanLink) {
    EXPECT_TRUE(ParseFc2VideoPage("<a href=\"?page=2\">&gt;</a>", kSite).nextPage);
    EXPECT_FALSE(ParseFc2VideoPage("<a href=\"?page=2\">2</a>", kSite).nextPage);
}

// The title is placed as given, and tk is left empty.
TEST(SearchFc2VideoPage, EmbedCarriesStaticHostContentAddressAndTitle) {
    EXPECT_EQ(
        Fc2VideoEmbed("http://static.localhost", kSite, "ID1", "\x94\x4C"),
        "<script src=\"http://static.localhost/video/js/outerplayer.min.js\" "
        "url=\"http://fc2.localhost/ja/content/ID1/\" tk=\"\" tl=\"\x94\x4C\" w=\"###W###\" h=\"###H###\" "
        "charset=\"UTF-8\"></script>");
}

// Pins the exact 32-character lower-case hex digest, so any change to the order of id and salt
// shows up.
TEST(SearchFc2VideoCheck, SignatureIsLowerCaseMd5OfIdAndSalt) {
    EXPECT_EQ(Fc2VideoSignature("20140101AbCdEfGh", "SALT0123456789ab"), "255ba9e0d85f3664e6901d53e86a6746");
}

// The id appears both as v and as upid. href is the percent-encoded portal address, and mimi is
// the signature pinned in the previous test.
TEST(SearchFc2VideoCheck, CheckAddressHasElevenPartsWithTheIdTwice) {
    EXPECT_EQ(
        Fc2VideoCheckUrl(kSite, "http://portal.localhost/", "20140101AbCdEfGh", "SALT0123456789ab"),
        "http://fc2.localhost/ginfo.php?v=20140101AbCdEfGh&lang=jp&tk=&fversion=WIN%2011%2C9%2C900%2C117"
        "&href=http%3A%2F%2Fportal.localhost%2F&from=null&playlistid=null"
        "&mimi=255ba9e0d85f3664e6901d53e86a6746&playid=null&otag=1&upid=20140101AbCdEfGh");
}

// Only err_code=403 refuses. An empty reply and other codes do not.
TEST(SearchFc2VideoCheck, RefusesOnlyOnErrorCode403) {
    EXPECT_TRUE(Fc2VideoCheckRefuses("a=1&err_code=403&b=2"));
    EXPECT_FALSE(Fc2VideoCheckRefuses(""));
    EXPECT_FALSE(Fc2VideoCheckRefuses("err_code=404"));
}

/*
 * Tests the livedoor engine's address and page readers. They build the sign-in address with the
 * CMS page as its encoded return target, look up a category id, and find the newest article link
 * in the CMS table.
 */
#include "appdata/service_settings.h"
#include "blogs/blog_livedoor_engine.h"

#include <gtest/gtest.h>

// The admin address gets /cms/ appended and is percent-encoded whole, colons and slashes included.
TEST(LivedoorEngine, SignInAddressCarriesTheAdminPageEncoded) {
    appdata::ServiceSettings services;
    services.livedoorBlogAdmin = "http://cms.localhost:81";
    services.livedoorMember = "https://member.localhost";
    EXPECT_EQ(LivedoorSignInAddress(services),
              "https://member.localhost/login/?.next=http%3A%2F%2Fcms.localhost%3A81%2Fcms%2F&.sv=blog");
}

// Only options inside the category_id1 select count, and their quoted value is trimmed.
TEST(LivedoorEngine, CategoryIdOfTheOptionHoldingTheWord) {
    const std::string page =
        "<select name=\"category_id1\">\n<option value=\"\">-</option>\n"
        "<option value=\" 7 \">Music</option>\n</select><option value=\"9\">Later</option>";
    EXPECT_EQ(LivedoorCategoryId(page, "Music"), "7");
    EXPECT_EQ(LivedoorCategoryId(page, "Later"), "");
    EXPECT_EQ(LivedoorCategoryId(page, ""), "");
}

// The search starts at the cmstable marker and takes the first archives link, dropping its scheme
// and query. A relative archives link gives an empty string, and no archives link after the marker
// gives nothing.
TEST(LivedoorEngine, NewestArticleIsTheFirstArchivesLinkOfTheTable) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"<a href=\"http://x/archives/0.html\"><table class=\"cmstable\"><a href=\"/edit?id=1\">"
         "<a href=\"http://b.localhost/archives/2.html?ref=cms\">",
         "b.localhost/archives/2.html"},
        {"<table class=\"cmstable\"><a href=\"http://b.localhost/archives/3.html\">",
         "b.localhost/archives/3.html"},
        {"<table class=\"cmstable\"><a href=\"/archives/3.html\">", ""},
        {"<table class=\"cmstable\"><a href=\"/edit?id=1\">", std::nullopt},
        {"<a href=\"http://b.localhost/archives/3.html\">", std::nullopt},
    };
    for (const auto& [page, address] : cases) {
        SCOPED_TRACE(page);
        EXPECT_EQ(LivedoorNewestArticle(page), address);
    }
}

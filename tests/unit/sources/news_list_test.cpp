/*
 * Tests the combo box label built from a quoted news source line: the first field, " : ", then the
 * second field, with missing fields left empty.
 */
#include "sources/news_list.h"

#include <gtest/gtest.h>

namespace {

TEST(NewsComboItem, ShowsGenreAndSecondName) {
    EXPECT_EQ(sources::NewsComboItem("\"Top\",\"Main\",\"http://news.localhost/rss\""), "Top : Main");
}

TEST(NewsComboItem, OneFieldGivesTheSeparatorAfterIt) {
    EXPECT_EQ(sources::NewsComboItem("\"Sports\""), "Sports : ");
    EXPECT_EQ(sources::NewsComboItem(""), " : ");
}

} // namespace

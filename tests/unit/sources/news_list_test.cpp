#include "sources/news_list.h"

#include <gtest/gtest.h>

namespace {

TEST(NewsComboItem, ShowsGenreAndSecondName) {
    EXPECT_EQ(mainwindow::NewsComboItem("\"Top\",\"Main\",\"http://news.localhost/rss\""), "Top : Main");
}

TEST(NewsComboItem, OneFieldGivesTheSeparatorAfterIt) {
    EXPECT_EQ(mainwindow::NewsComboItem("\"Sports\""), "Sports : ");
    EXPECT_EQ(mainwindow::NewsComboItem(""), " : ");
}

} // namespace

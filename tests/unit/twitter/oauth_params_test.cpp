/*
 * Checks that sort_param orders the &-joined pairs by the whole pair text, ignoring case, so
 * a3=2%20q sorts before a3=a, and drops none of them.
 */
#include "twitter/oauth_params.h"

#include <gtest/gtest.h>

TEST(SortParam, SortsWholePairsIgnoringCase) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a=1", "a=1"},
        {"b=2&a=1", "a=1&b=2"},
        {"B=1&a=2", "a=2&B=1"},
        {"a3=a&a3=2%20q&a2=r%20b", "a2=r%20b&a3=2%20q&a3=a"},
        {"oauth_version=1.0&status=x&oauth_consumer_key=k&oauth_token=",
         "oauth_consumer_key=k&oauth_token=&oauth_version=1.0&status=x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sort_param(c.in), c.out) << c.in;
}

TEST(SortParam, KeepsEveryPairIncludingEmptyOnes) {
    // The empty pair sorts first and leaves a leading ampersand.
    EXPECT_EQ(sort_param("b=1&&a=2"), "&a=2&b=1");
}

/*
 * Tests the tab-separated hit line and tag stripping. BuildMovieHitLine takes five fields and
 * inserts an empty third one, giving six. MovieHitField reads a field by its 1-based number.
 */
#include "search/search_movie_hit.h"
#include "search/search_rmtag.h"

#include <gtest/gtest.h>

// Fields run from 1 to 6. Numbers 0 and 7 read as empty rather than failing.
TEST(SearchMovieHit, JoinsSixFieldsWithAnEmptyThird) {
    const std::string line = BuildMovieHitLine({"T", "E", "http://w/1", "http://m/1", "D"});
    EXPECT_EQ(line, "T\tE\t\thttp://w/1\thttp://m/1\tD");
    EXPECT_EQ(MovieHitField(line, 1), "T");
    EXPECT_EQ(MovieHitField(line, 3), "");
    EXPECT_EQ(MovieHitField(line, 4), "http://w/1");
    EXPECT_EQ(MovieHitField(line, 6), "D");
    EXPECT_EQ(MovieHitField(line, 7), "");
    EXPECT_EQ(MovieHitField(line, 0), "");
}

// Each tab, CR or LF becomes one blank, so CRLF turns into two blanks. An empty input field stays
// empty in its slot.
TEST(SearchMovieHit, TabAndLineBreaksInsideAFieldBecomeBlanks) {
    const std::string line = BuildMovieHitLine({"a\tb\rc\nd", "e", "u", "", "x\r\ny\tz"});
    EXPECT_EQ(line, "a b c d\te\t\tu\t\tx  y z");
    EXPECT_EQ(MovieHitField(line, 4), "u");
}

// Only field 4 is searched. The first input lands in field 1 and the third in field 4, so a match
// in field 1 does not count.
TEST(SearchMovieHit, FindsAWatchUrlOnlyInFieldFour) {
    const std::vector<std::string> hits = {BuildMovieHitLine({"http://a", "", "http://b", "", ""})};
    EXPECT_TRUE(HitListHasWatchUrl(hits, "http://b"));
    EXPECT_FALSE(HitListHasWatchUrl(hits, "http://a"));
    EXPECT_FALSE(HitListHasWatchUrl({}, "http://b"));
}

// rmtag2 removes everything from each < through the next >. A stray > goes alone, and an unclosed
// < takes the rest of the text. Entities and line breaks are kept.
TEST(SearchRmtag, RemovesEverySpanFromLessThanToGreaterThan) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a<b>c</b>d", "acd"},
        {"x > y", "x  y"},
        {"keep <unclosed rest", "keep "},
        {"&amp;\r\n<br>", "&amp;\r\n"},
        {"\x94\x4C<i>\x88\xF5</i>", "\x94\x4C\x88\xF5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rmtag2(c.in), c.out) << c.in;
}

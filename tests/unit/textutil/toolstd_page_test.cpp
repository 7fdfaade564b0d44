/*
 * Pins down, by input and expected output, how the toolstd scraping helpers cut text after and
 * between markers, replace substrings, decode entities and read a tag's value; in the cases shown,
 * a missing or empty marker yields an empty string and the first match wins.
 */
#include "textutil/toolstd.h"

#include <gtest/gtest.h>

namespace {

TEST(GetAfter, StopsAtSingleByteStopsOnly) {
    EXPECT_EQ(GetAfter("abc=12;34", "=", ";"), "12");
    // A stop longer than one byte is ignored, so the value runs on to the end of the text.
    EXPECT_EQ(GetAfter("abc=12;34", "=", ";3"), "12;34");
    EXPECT_EQ(GetAfter("abc=12;34", "#", ";"), "");
    EXPECT_EQ(GetAfter("abc=12;34", "", ";"), "");
    EXPECT_EQ(GetAfter("abc=12;34", "=", "", "", "4"), "12;3");
    EXPECT_EQ(GetAfter("k=\"v w\" x", "k=\"", "\"", " "), "v");
    EXPECT_EQ(GetAfter("a=b=c", "=", "="), "b");
}

TEST(GetBetween, NeedsBothMarkers) {
    EXPECT_EQ(GetBetween("<t>title</t>", "<t>", "</t>"), "title");
    // The end marker must come after the start marker; one standing before it does not count.
    EXPECT_EQ(GetBetween("</t><t>x", "<t>", "</t>"), "");
    EXPECT_EQ(GetBetween("<t>x", "<t>", ""), "");
    EXPECT_EQ(GetBetween("x</t>", "<t>", "</t>"), "");
    EXPECT_EQ(GetBetween("a<t></t>", "<t>", "</t>"), "");
    EXPECT_EQ(GetBetween("[a][b]", "[", "]"), "a");
}

// "aaa" becomes "aa" because the search resumes after each replacement, and "ab" becomes "abb"
// because the inserted text is never searched again.
TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlap) {
    struct Case {
        std::string src, find, repl, expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},
        {"a-b-c", "-", "", "abc"},
        {"ab", "b", "bb", "abb"},
        {"", "a", "b", ""},
        {"\x88\x9F"
         "a",
         "a", "b",
         "\x88\x9F"
         "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceAll(c.src, c.find, c.repl), c.expected);
    }
}

TEST(HtmlDecode, EightEntitiesInOrder) {
    struct Case {
        std::string in, out;
    };
    // &amp; is decoded after &lt; but before &quot;, so "&amp;lt;" stays "&lt;" while "&amp;quot;"
    // becomes a quote; &nbsp; is dropped and entities outside the eight stay as written.
    const Case cases[] = {
        {"&lt;b&gt; &quot;x&quot; &apos;", "<b> \"x\" '"},
        {"&amp;amp;", "&amp;"},
        {"&amp;quot;", "\""},
        {"&amp;lt;", "&lt;"},
        {"&#39;", "&#39;"},
        {"&nbsp;&nbsp;", ""},
        {"&Aring;&aring;", "A*a*"},
        {"&copy;", "&copy;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlDecode(c.in), c.out) << c.in;
    }
}

TEST(GetTagValue, ReadsTheValueOfTheTagHoldingTheNeedle) {
    struct Case {
        std::string html, needle, expected;
    };
    // The first value= in the needle's tag wins, even inside data-value; only the all-lower and
    // all-upper spellings match, single quotes are kept, and a value in an earlier tag is not
    // taken.
    const Case cases[] = {
        {"<form><input type=\"hidden\" name=\"tok\" value=\"a&amp;b\"></form>", "name=\"tok\"", "a&b"},
        {"<input name=\"tok\" value=abc def>", "name=\"tok\"", "abc"},
        {"<input name=\"tok\" value=abc>", "name=\"tok\"", "abc"},
        {"<input name=\"tok\" value=\"x\">", "name=\"other\"", ""},
        {"<input name=\"tok\" value=\"x\">", "", ""},
        {"<INPUT NAME=T VALUE=\"UP\">", "NAME=T", "UP"},
        {"<input data-value=\"d\" value=\"v\" name=n>", "name=n", "d"},
        {"<input value='q' name=n>", "name=n", "'q'"},
        {"<input Value=\"v\" name=n>", "name=n", ""},
        {"<a value=\"1\"><input name=n value=\"2\">", "<input name=n", "2"},
        {"name=n value=\"z\"", "name=n", "z"},
        {"<input value=\"first\"><input name=n>", "name=n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTagValue(c.html, c.needle), c.expected) << c.html;
    }
}

} // namespace

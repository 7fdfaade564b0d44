#include "textutil/toolstd.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    std::string line;
    int n;
    std::string expected;
};

TEST(GetCsvField, ReadsWhatTheListWritersProduce) {
    // Four fields as the blog list is written: the third holds a quote, the fourth carries its equals sign.
    const std::string blogLine = "\"Name\",\"http://x.localhost/\",\"a\"\"b\",=\"id\"";
    const FieldCase cases[] = {
        {blogLine, 1, "Name"},
        {blogLine, 2, "http://x.localhost/"},
        {blogLine, 3, "a\"b"},
        {blogLine, 4, "=\"id\""},
        {blogLine, 5, ""},
        {"\"x\"\",y\"", 1, "x\",y"},
        {"\"x\"\",y\"", 2, ""},
        {" \t\"a b\", c \t\r\n", 1, "a b"},
        {" \t\"a b\", c \t\r\n", 2, " c"},
        {"plain", 1, "plain"},
        {"plain", 2, ""},
        {"", 1, ""},
        {"a,b", 0, ""},
        {"a,b", -1, ""},
        {"a,,c", 2, ""},
        {"a,,c", 3, "c"},
        {"a,", 2, ""},
        {"\"a\"b\",c", 1, "a\"b"}, // a single quote not before a comma stays
        {"\"a,b", 1, "a,b"},       // an unclosed section runs to the end
        {"p\"\"q,r", 1, "p\"q"},   // pairs in an unquoted field collapse once
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(GetCsvField(c.line, c.n), c.expected) << c.line << " #" << c.n;
    }
}

TEST(GetCsvField, TwoQuotesInARowInsideAValueSurviveAReload) {
    // alt="" written by the snippet list: every quote doubled, the field between quotes.
    const std::string value = "<img alt=\"\" src=\"a.png\">";
    const std::string line = "\"name\",\"<img alt=\"\"\"\" src=\"\"a.png\"\">\"";
    EXPECT_EQ(GetCsvField(line, 2), value);
}

TEST(GetTabField, SplitsAtEveryTab) {
    const FieldCase cases[] = {
        {"a\tb\t", 3, ""},        {"a\tb", 3, ""}, {"a\tb", 2, "b"},
        {"a\tb", 0, ""},          {"", 1, ""},     {" a \r\n\tb", 1, " a \r\n"},
        {"\"q\"\tx", 1, "\"q\""},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(GetTabField(c.line, c.n), c.expected) << c.line << " #" << c.n;
    }
}

} // namespace

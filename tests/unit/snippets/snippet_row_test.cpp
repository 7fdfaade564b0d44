/*
 * Tests the conversion between editor text and stored snippet data, and the random draw of one
 * row's text. In the stored data every line ends in a literal backslash and n rather than a line
 * break. SnippetDataFromText writes that pair after each line, adding one after a last line that
 * lacks it. SnippetDataToText turns each pair back into CR LF, but not one whose backslash is the
 * trail byte of a double-byte character. DrawFreeSpaceText asks the RandomSource for an index over
 * the whole list and returns the chosen row's data as text.
 */
#include "snippets/snippet_draw.h"
#include "snippets/snippet_row.h"

#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <vector>

using namespace snippets;

namespace {

TEST(SnippetRow, EveryLineOfTheTextIsFollowedByBackslashN) {
    EXPECT_EQ(SnippetDataFromText("a\nb"), "a\\nb\\n");
    EXPECT_EQ(SnippetDataFromText("a\nb\n"), "a\\nb\\n");
    // CR LF counts as one line end, so the empty middle line gives a bare pair.
    EXPECT_EQ(SnippetDataFromText("a\r\n\r\nb"), "a\\n\\nb\\n");
    EXPECT_EQ(SnippetDataFromText(""), "");
}

TEST(SnippetRow, BackslashNPairsBecomeCrLf) {
    EXPECT_EQ(SnippetDataToText("a\\nb\\n"), "a\r\nb\r\n");
    // One the user typed turns into a break as well; a lone backslash stays.
    EXPECT_EQ(SnippetDataToText("c:\\new\\x"), "c:\r\new\\x");
}

// "表" and "ソ" end in the byte of a backslash.
const std::string kHyou = "\x95\x5C";
const std::string kSo = "\x83\x5C";

TEST(SnippetRow, TextSurvivesTheRoundTrip) {
    const std::string texts[] = {
        "<p>\x93\xFA\x96\x7B</p>\r\n<b>x</b>\r\n",
        kHyou + "n\r\n",
        "<a>" + kSo + "net</a>\r\n" + kHyou + "\r\n" + kHyou + kHyou + "n\r\n",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(SnippetDataToText(SnippetDataFromText(text)), text) << text;
}

// The 0x5C trail byte of kHyou followed by n is not read as a pair. A real backslash-n typed after
// the character still becomes a break.
TEST(SnippetRow, TrailBytesStartNoBreakButATypedPairAfterThemDoes) {
    EXPECT_EQ(SnippetDataFromText(kHyou + "n"), kHyou + "n\\n");
    EXPECT_EQ(SnippetDataToText(kSo + "net\\n"), kSo + "net\r\n");
    EXPECT_EQ(SnippetDataToText(kHyou + "\\n"), kHyou + "\r\n");
}

// Returns the scripted answers in call order and records each range it was asked for. at() throws
// if more calls arrive than answers.
class ScriptedRandom final : public platform::RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
    void Randomize() override {}
    int Random(int range) override {
        ranges.push_back(range);
        return answers_.at(ranges.size() - 1);
    }
    std::vector<int> ranges;

  private:
    std::vector<int> answers_;
};

TEST(SnippetDraw, DrawsOneRowOverTheWholeList) {
    const std::vector<FreeSpaceRow> rows = {{"a", "first\\n"}, {"b", "sec\\nond\\n"}, {"c", "third\\n"}};
    ScriptedRandom random({1, 2});
    // The answer 1 picks the second row, whose two stored lines become two CR LF lines. The next
    // answer, 2, picks the third row.
    EXPECT_EQ(DrawFreeSpaceText(rows, random), "sec\r\nond\r\n");
    EXPECT_EQ(DrawFreeSpaceText(rows, random), "third\r\n");
    // Both draws ask for a range of 3, the list's size, so every row can be drawn.
    EXPECT_EQ(random.ranges, (std::vector<int>{3, 3}));
}

TEST(SnippetDraw, EmptyListDrawsNothing) {
    ScriptedRandom random({});
    // An empty list gives nullopt and never calls Random, which the empty script would reject.
    EXPECT_EQ(DrawFreeSpaceText({}, random), std::nullopt);
    EXPECT_TRUE(random.ranges.empty());
}

} // namespace

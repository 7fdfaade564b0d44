#include "snippets/free_space_text.h"

#include <gtest/gtest.h>

using namespace snippets;

namespace {

TEST(FreeSpaceText, EveryLineEndsWithCrLfTheLastToo) {
    EXPECT_EQ(FreeTextToFile("<b>a</b>\n<i>b</i>"), "<b>a</b>\r\n<i>b</i>\r\n");
    EXPECT_EQ(FreeTextToFile("one line"), "one line\r\n");
}

TEST(FreeSpaceText, EmptyMemoGivesEmptyFile) {
    EXPECT_EQ(FreeTextToFile(""), "");
}

TEST(FreeSpaceText, TextWithoutFinalBreakLoadsBackWithIt) {
    const std::string saved = FreeTextToFile("abc");
    EXPECT_EQ(FreeTextFromFile(saved), "abc\n");
}

TEST(FreeSpaceText, SaveAndLoadAgainIsStable) {
    const std::string first = FreeTextToFile("x\n\ny\n");
    const std::string second = FreeTextToFile(FreeTextFromFile(first));
    EXPECT_EQ(first, "x\r\n\r\ny\r\n");
    EXPECT_EQ(second, first);
}

TEST(FreeSpaceText, AnyLineEndOfTheFileBecomesTheMemosBreak) {
    EXPECT_EQ(FreeTextFromFile("a\r\nb\rc\nd"), "a\nb\nc\nd");
    // Shift-JIS trail bytes 0x0D/0x0A do not exist, but 0x5C ("\") does and stays as it is.
    EXPECT_EQ(FreeTextFromFile("\x83\x5C\r\n"), "\x83\x5C\n");
}

// NUL bytes are never text (no Shift-JIS character holds one): a tail of them that a crash left, or a
// run of them inside a line, does not reach the memo, and the text around them stays as it was.
TEST(FreeSpaceText, NulBytesOfTheFileAreNoText) {
    const std::string nul(1, '\0');
    EXPECT_EQ(FreeTextFromFile("<p>top</p>\r\n" + std::string(4096, '\0')), "<p>top</p>\n");
    EXPECT_EQ(FreeTextFromFile("a" + nul + "b\r\n" + nul + "\r\n\r\n"), "ab\n\n\n");
}

} // namespace

/*
 * Tests for UpdateCategoryHistory, which edits a recently used word list in place. A used word
 * moves to the front and a new one is put there. Matching is exact and case-sensitive. The list is
 * cut to twenty entries on every call, even when the word is empty.
 */
#include "run/category_history.h"

#include <gtest/gtest.h>

using appdata::StringList;
using run::UpdateCategoryHistory;

namespace {

// Builds "w1" to "wN", so the twenty-entry cap can be checked against lists of known length.
StringList Numbered(int count) {
    StringList words;
    for (int i = 1; i <= count; ++i)
        words.push_back("w" + std::to_string(i));
    return words;
}

TEST(CategoryHistory, UsedWordMovesToTheFront) {
    StringList words{"A", "B", "C"};
    UpdateCategoryHistory(words, "B");
    EXPECT_EQ(words, (StringList{"B", "A", "C"}));
}

// Twenty words plus "new" in front would make twenty-one, so w20 drops off and w19 becomes last.
TEST(CategoryHistory, NewWordGoesFirstAndTheTwentiethIsDropped) {
    StringList words = Numbered(20);
    UpdateCategoryHistory(words, "new");
    ASSERT_EQ(words.size(), 20u);
    EXPECT_EQ(words.front(), "new");
    EXPECT_EQ(words[1], "w1");
    EXPECT_EQ(words.back(), "w19");
}

// An empty word adds nothing, yet 23 words still shrink to the first twenty; a list already under
// twenty stays as it was.
TEST(CategoryHistory, EmptyWordKeepsTheListButCutsItToTwenty) {
    StringList words = Numbered(23);
    UpdateCategoryHistory(words, "");
    EXPECT_EQ(words, Numbered(20));
    StringList few{"A", "B"};
    UpdateCategoryHistory(few, "");
    EXPECT_EQ(few, (StringList{"A", "B"}));
}

TEST(CategoryHistory, LetterCaseMakesANewWord) {
    StringList words{"abc", "x"};
    UpdateCategoryHistory(words, "ABC");
    EXPECT_EQ(words, (StringList{"ABC", "abc", "x"}));
}

TEST(CategoryHistory, OnlyTheFirstExactMatchMoves) {
    // Shift-JIS "カテゴリ" twice (a file edited by hand), and a word that only starts the same.
    const std::string word = "\x83\x4A\x83\x65\x83\x53\x83\x8A";
    // The later copy of the word and the word with "2" appended keep their places, so matching is
    // by whole bytes, not by prefix, and duplicates are not merged.
    StringList words{"x", word, word + "2", word};
    UpdateCategoryHistory(words, word);
    EXPECT_EQ(words, (StringList{word, "x", word + "2", word}));
}

} // namespace

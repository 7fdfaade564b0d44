/*
 * Checks IsSafeTweetFolderName and TweetFolderName together. A name the check accepts must map to
 * itself after trimming. A name it refuses must map to a folder name that the check then accepts,
 * so every account name yields a usable folder.
 */
#include "accounts/account_tweet_folder.h"

#include <gtest/gtest.h>

TEST(AccountTweetFolder, SafeNamesAreKeptTrimmed) {
    const std::pair<std::string, std::string> cases[] = {
        {"user", "user"},
        {"  user_1\t", "user_1"},
        {"\x83\x5C\x83\x74\x83\x67", "\x83\x5C\x83\x74\x83\x67"}, // a kanji whose trail byte is 0x5C
        {"a.b", "a.b"},
        {"...", "..."},
    };
    // Blanks around a name are trimmed before the check, so "  user_1\t" is safe and becomes
    // "user_1". A run of three dots is kept as it is.
    for (const auto& [name, folder] : cases) {
        EXPECT_TRUE(IsSafeTweetFolderName(name)) << name;
        EXPECT_EQ(TweetFolderName(name), folder) << name;
    }
}

TEST(AccountTweetFolder, UnsafeNamesAreRefusedAndMappedToOneFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "_"},
        {"   ", "_"},
        {".", "_"},
        {" .. ", "__"},
        {"../etc", ".._etc"},
        {"a/b", "a_b"},
        {"a\\b", "a_b"},
        {"a\x01"
         "b",
         "a_b"},
        {"a\x7F", "a_"},
        {"a\x83", "a_"}, // lead byte at the end
        {"\x83\x0A"
         "b",
         "__b"}, // lead byte before a line feed
    };
    // Only the offending bytes become '_'. "../etc" keeps its dots and loses the slash, but a name
    // that trims to "." or ".." has each dot replaced, giving "_" or "__". A blank name becomes
    // "_". In the last case both the lone lead byte and the line feed are replaced. The third
    // check proves that the mapped name always passes.
    for (const auto& [name, folder] : cases) {
        EXPECT_FALSE(IsSafeTweetFolderName(name)) << name;
        EXPECT_EQ(TweetFolderName(name), folder) << name;
        EXPECT_TRUE(IsSafeTweetFolderName(TweetFolderName(name))) << name;
    }
}

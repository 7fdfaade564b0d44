/*
 * Builds the run's closing tweet from the title, cut to 90 characters, and the address.
 */
#include "twitter/twitter_run_tweet.h"

#include "textutil/jstrm.h"

std::string RunTweetText(std::string_view title, std::string_view address) {
    constexpr int kTitleCharacters = 90;
    std::string text = MBCopy(title, 1, kTitleCharacters);
    text += ' ';
    text += address;
    return text;
}

#pragma once

#include "twitter/twitter_client.h"

#include <string_view>

struct RunView;

// Tweets from the Twitter account selected in the main window.
namespace run {

// The access token and token secret of the account at cboSelectTID's index; empty when there is none.
TwitterCredentials SelectedCredentials(const RunView& main);

// One tweet of a Shift-JIS text through a Twitter client made from the main window's settings. The
// window stays usable while it waits; a stop (flgStop) gives it up, and a given-up tweet failed.
TweetResult SendTweet(const RunView& main, std::string_view text);

// A tweet that did not go out: "ツイート失敗" in lblIng and a message with the reason (which the
// automatic mode logs instead of showing).
void ShowTweetFailure(const RunView& main, const TweetResult& failure);

// The plain tweet of a schedule row: "ツイート中", in the automatic mode the kind and the text in the
// labels, then the tweet. True only when the API answered 2xx; a failure is shown as above.
bool tweet_proc(const RunView& main, std::string_view Text);

} // namespace run

#pragma once

#include "twitter/twitter_client.h"

#include <string_view>

struct RunView;

// Tweets from the Twitter account selected in the main window.
namespace run {

// The access token and token secret of the account at cboSelectTID's index; empty when there is none.
TwitterCredentials SelectedCredentials(const RunView& main);

// What a stop (flgStop) that comes before the tweet went out (while the warm-up waits) does to it: the
// tweet that ends a run is skipped, a plain tweet row of the automatic mode is sent as usual.
enum class StopBeforeSending { SkipsTheTweet, SendsItAnyway };

// One tweet of a Shift-JIS text through a Twitter client made from the main window's settings. The
// window stays usable while it waits. A stop (flgStop) does not give up a tweet on its way: the API may
// hold it already, and its answer tells whether it went out. A quit gives the answer a few seconds,
// then gives the tweet up (abandoned); a quit that comes before the tweet went out sends nothing, and
// neither does a stop when onStop says it skips the tweet.
TweetResult SendTweet(const RunView& main, std::string_view text, StopBeforeSending onStop);

// A tweet that did not go out: "ツイート失敗" in lblIng and a message with the reason; one given up at
// a quit after its request went out: "ツイート未確認" and a message that it may have gone out, with its
// text. The automatic mode logs the message instead of showing it. Nothing for a tweet that was sent,
// or given up before its request went out.
void ShowTweetFailure(const RunView& main, const TweetResult& tweet, std::string_view text);

// The plain tweet of a schedule row: "ツイート中", in the automatic mode the kind and the text in the
// labels, then the tweet, whose failure is shown as above. Sent only when the API answered 2xx.
TweetResult tweet_proc(const RunView& main, std::string_view Text);

} // namespace run

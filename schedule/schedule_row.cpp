/*
 * Maps a row's caption to its kind, turns field text into a storable form and lists the tags of
 * the ticked video sites. Each function works only on its argument and shares no state with the
 * others.
 */
#include "schedule/schedule_row.h"

#include <algorithm>
#include <utility>

namespace schedule {

TweetKbn TweetKbnOf(std::string_view caption) {
    static constexpr std::pair<std::string_view, TweetKbn> kTags[] = {
        {kTagNews, TweetKbn::News},     {kTagMovieY, TweetKbn::MovieY}, {kTagMovieD, TweetKbn::MovieD},
        {kTagMovieF, TweetKbn::MovieF}, {kTagMovieN, TweetKbn::MovieN}, {kTagMeruzou, TweetKbn::Meruzou},
    };
    // Searches the six tags in order. A caption that matches none of them, the empty caption
    // included, is a plain tweet.
    for (const auto& [tag, kind] : kTags) {
        if (caption == tag)
            return kind;
    }
    return TweetKbn::Tweet;
}

std::string CleanScheduleField(std::string_view text) {
    std::string clean(text);
    // The length never changes because each TAB, CR or LF byte becomes exactly one blank. Other
    // control bytes are left as they are.
    std::replace_if(
        clean.begin(), clean.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return clean;
}

// The tag order follows this if-chain, and AddVideoRow picks an index into it at random. When
// nothing is ticked the list is empty.
std::vector<std::string_view> TickedVideoTags(const VideoSites& sites) {
    std::vector<std::string_view> tags;
    if (sites.youtube)
        tags.push_back(kTagMovieY);
    if (sites.dailymotion)
        tags.push_back(kTagMovieD);
    if (sites.fc2)
        tags.push_back(kTagMovieF);
    if (sites.niconico)
        tags.push_back(kTagMovieN);
    return tags;
}

} // namespace schedule

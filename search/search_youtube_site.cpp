/*
 * Adapts the YouTube feed parser to the search frame. The site takes the feed addresses, the
 * encoded keyword, the description choice and the stop test from the context when it is built. It
 * then builds the page addresses and appends each parsed page's hits.
 */
#include "search/search_youtube_site.h"

#include "platform/net/http_client.h"

#include "appdata/service_settings.h"

YouTubeSite::YouTubeSite(const VideoSearchContext& context, std::string encodedKeyword, bool withDescription)
    : addresses_{context.services.youtubeFeed, context.services.youtubePlayer,
                 context.services.youtubeMobile},
      keyword_(std::move(encodedKeyword)), withDescription_(withDescription), stop_(context.stop) {}

platform::AnswerKind YouTubeSite::answerKind() const {
    return platform::AnswerKind::Feed;
}

std::string YouTubeSite::pageUrl(int page) const {
    return YouTubeFeedUrl(addresses_.feed, keyword_, page);
}

// The room passed to the parser is whatever is left of limit(), so hits must hold at most limit()
// entries on entry. A reply that is not well-formed reads as {false, false}.
SearchSite::PageRead YouTubeSite::extract(const std::string& page, int,
                                          std::vector<std::string>& hits) const {
    YouTubeFeedPage feed = ParseYouTubeFeed(page, addresses_, withDescription_, limit() - hits.size(), stop_);
    if (!feed.wellFormed)
        return {false, false};
    hits.insert(hits.end(), feed.hits.begin(), feed.hits.end());
    // The feed service answers empty pages past its last result: a page without entries ends the paging.
    return {true, !feed.hits.empty()};
}

#pragma once

#include "search/search_stop_test.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct YouTubeAddresses {
    std::string feed;   // the video feed service, for the search requests
    std::string player; // the web site, for the embed HTML
    std::string mobile; // the Japanese mobile site, for field 5
};

struct YouTubeFeedPage {
    bool wellFormed = false;       // false: the reply is not XML the parser accepts
    std::vector<std::string> hits; // MovieHit lines in feed order
};

// Address of feed page n (1-based); the keyword is already encoded.
std::string YouTubeFeedUrl(std::string_view feedAddress, std::string_view encodedKeyword, int page);

// Hits of one feed page, at most `room` of them. `stop` is asked before every child of the feed and of
// each entry; an entry being read when it answers true is still added.
YouTubeFeedPage ParseYouTubeFeed(std::string_view reply, const YouTubeAddresses& addresses,
                                 bool withDescription, std::size_t room, const SearchStopTest& stop);

// The embed HTML; the video id (as the feed's parser gives it) is escaped for its attributes.
std::string YouTubeEmbed(std::string_view playerAddress, std::string_view videoId);

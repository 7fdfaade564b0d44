#pragma once

#include "search/search_video_candidate.h"

#include <string>
#include <string_view>

// Address of search page n (1-based); the keyword is already encoded.
std::string NicovideoPageUrl(std::string_view siteAddress, std::string_view encodedKeyword, int page);

// Items of search page n (UTF-8 as received) that have a link with a video id, a thumbnail, a title and a
// comment of their own, in page order.
VideoListPage ParseNicovideoPage(std::string_view page, std::string_view siteAddress, int pageNumber);

// The external player's address for a video: the check request and the embed script.
std::string NicovideoPlayerUrl(std::string_view playerAddress, std::string_view videoId);

// True when the external player's reply shows a playable video.
bool NicovideoCheckAccepts(std::string_view reply);

// The embed HTML; the page's id, address and title are escaped for the player code.
std::string NicovideoEmbed(std::string_view playerAddress, std::string_view videoId,
                           std::string_view watchUrl, std::string_view title);

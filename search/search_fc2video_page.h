#pragma once

#include "search/search_video_candidate.h"

#include <string>
#include <string_view>

// Address of list page n (1-based); the keyword is already encoded.
std::string Fc2VideoListUrl(std::string_view siteAddress, std::string_view encodedKeyword, int page);

// Video blocks of one list page (already converted to Shift-JIS) that are open to everyone and carry a
// video id, in page order; the next-page flag is the "&gt;" link.
VideoListPage ParseFc2VideoPage(std::string_view sjisPage, std::string_view siteAddress);

// The embed HTML; the id and the title, as taken from the page, are escaped for their attributes.
std::string Fc2VideoEmbed(std::string_view staticAddress, std::string_view siteAddress,
                          std::string_view videoId, std::string_view title);

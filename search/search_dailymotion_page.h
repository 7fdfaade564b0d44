#pragma once

#include "search/search_video_candidate.h"

#include <string>
#include <string_view>

// Address of result page n (1-based); the keyword is already encoded.
std::string DailymotionPageUrl(std::string_view siteAddress, std::string_view encodedKeyword, int page);

// Items of result page n (UTF-8 as received); items that lack a title, a link or a description, or whose
// link has no video id, are left out.
VideoListPage ParseDailymotionPage(std::string_view page, std::string_view siteAddress,
                                   std::string_view encodedKeyword, int pageNumber);

// The embed HTML; the page's video id is escaped for its attribute.
std::string DailymotionEmbed(std::string_view siteAddress, std::string_view videoId);

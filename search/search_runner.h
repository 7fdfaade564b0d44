#pragma once

#include "search/search_context.h"
#include "search/search_frame.h"

#include <string_view>

// True when the keyword box holds nothing but blanks and full-width spaces: the search button then
// shows kSearchKeywordMissingMessage and searches nothing.
bool SearchKeywordMissing(std::string_view keywordBox);

// The four searches. Each takes the keyword box's text (Shift-JIS), re-creates its clients and gives
// the new hit list; the caller replaces the site's list and combo with it.
VideoSearchResult SearchYouTube(const VideoSearchContext& context, std::string_view keywordBox,
                                bool withDescription);
VideoSearchResult SearchDailymotion(const VideoSearchContext& context, std::string_view keywordBox);
VideoSearchResult SearchFc2Video(const VideoSearchContext& context, std::string_view keywordBox);
VideoSearchResult SearchNicovideo(const VideoSearchContext& context, std::string_view keywordBox);

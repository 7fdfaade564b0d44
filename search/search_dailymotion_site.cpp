/*
 * Binds the Dailymotion page functions to one search: the site address from the service settings
 * and the encoded keyword are fixed at construction, the limit is 50, and the context's stop test
 * is asked before each item.
 */
#include "search/search_dailymotion_site.h"

#include "appdata/service_settings.h"
#include "search/search_dailymotion_page.h"

DailymotionSite::DailymotionSite(const VideoSearchContext& context, std::string encodedKeyword)
    : CandidateSite(50, context.stop), address_(context.services.dailymotion),
      keyword_(std::move(encodedKeyword)) {}

std::string DailymotionSite::pageUrl(int page) const {
    return DailymotionPageUrl(address_, keyword_, page);
}

VideoListPage DailymotionSite::parse(const std::string& page, int pageNumber) const {
    return ParseDailymotionPage(page, address_, keyword_, pageNumber);
}

std::string DailymotionSite::embed(const VideoCandidate& candidate) const {
    return DailymotionEmbed(address_, candidate.videoId);
}

#pragma once

#include "search/search_candidate_site.h"
#include "search/search_context.h"

// Dailymotion's result pages as a search site: 50 hits, a stop test before each item, no checks.
class DailymotionSite : public CandidateSite {
  public:
    DailymotionSite(const VideoSearchContext& context, std::string encodedKeyword);

    std::string pageUrl(int page) const override;

  protected:
    VideoListPage parse(const std::string& page, int pageNumber) const override;
    std::string embed(const VideoCandidate& candidate) const override;

  private:
    std::string address_;
    std::string keyword_;
};

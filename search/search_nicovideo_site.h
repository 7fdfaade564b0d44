#pragma once

#include "search/search_candidate_site.h"
#include "search/search_context.h"

// niconico's search pages as a search site: 30 hits, a stop test before each item, and each new item
// checked on the external player host (IdHTTP2).
class NicovideoSite : public CandidateSite {
  public:
    NicovideoSite(const VideoSearchContext& context, std::string encodedKeyword);

    std::string pageUrl(int page) const override;

  protected:
    VideoListPage parse(const std::string& page, int pageNumber) const override;
    bool accepts(const VideoCandidate& candidate) const override;
    std::string embed(const VideoCandidate& candidate) const override;

  private:
    std::string address_;
    std::string player_;
    std::string keyword_;
    platform::HttpClient& http2_;
};

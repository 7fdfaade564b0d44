#pragma once

#include "search/search_candidate_site.h"
#include "search/search_context.h"

// FC2 video's list pages as a search site: 30 hits, pages converted from UTF-8 as they arrive, stop
// tests only between pages, each new item checked through "/ginfo.php" (IdHTTP2).
class Fc2VideoSite : public CandidateSite {
  public:
    // The keyword stays plain and is encoded for each request.
    Fc2VideoSite(const VideoSearchContext& context, std::string plainKeyword);

    std::string pageUrl(int page) const override;
    void beforeLaterPage(platform::HttpClient& http1, const std::string& previousUrl) const override;
    std::optional<std::string> decode(std::string body) const override;

  protected:
    VideoListPage parse(const std::string& page, int pageNumber) const override;
    bool accepts(const VideoCandidate& candidate) const override;
    std::string embed(const VideoCandidate& candidate) const override;

  private:
    const appdata::ServiceSettings& services_;
    std::string keyword_;
    platform::HttpClient& http2_;
};

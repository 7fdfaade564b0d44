#pragma once

#include "search/search_frame.h"
#include "search/search_video_candidate.h"

// A site whose result pages are HTML lists of items (Dailymotion, FC2 video, niconico): items already
// listed are dropped, each new one may be checked with a request of its own, and the accepted ones
// become hits until the limit.
class CandidateSite : public SearchSite {
  public:
    CandidateSite(std::size_t limit, SearchStopTest itemStop)
        : limit_(limit), itemStop_(std::move(itemStop)) {}

    std::size_t limit() const override { return limit_; }
    PageRead extract(const std::string& page, int pageNumber, std::vector<std::string>& hits) const override;

  protected:
    virtual VideoListPage parse(const std::string& page, int pageNumber) const = 0;
    // True when the site lets the video be shown outside it.
    virtual bool accepts(const VideoCandidate&) const { return true; }
    virtual std::string embed(const VideoCandidate& candidate) const = 0;

  private:
    std::size_t limit_;
    SearchStopTest itemStop_; // asked before each item; empty where the site tests only per page
};

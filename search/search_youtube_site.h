#pragma once

#include "search/search_context.h"
#include "search/search_frame.h"
#include "search/search_youtube_feed.h"

// The YouTube feed as a search site: 50 hits, pages of 50 entries, paging on while a page adds hits.
class YouTubeSite : public SearchSite {
  public:
    YouTubeSite(const VideoSearchContext& context, std::string encodedKeyword, bool withDescription);

    std::size_t limit() const override { return 50; }
    std::string pageUrl(int page) const override;
    platform::AnswerKind answerKind() const override;
    PageRead extract(const std::string& page, int pageNumber, std::vector<std::string>& hits) const override;

  private:
    YouTubeAddresses addresses_;
    std::string keyword_;
    bool withDescription_;
    SearchStopTest stop_;
};

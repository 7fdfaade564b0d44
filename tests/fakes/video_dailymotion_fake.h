#pragma once

#include "tests/fakes/video_site_fake.h"

namespace fakes {

// Dailymotion's result pages "/jp/relevance/search/<keyword>/<n>" (UTF-8): page n lists pages[n - 1]
// and links to page n + 1 while there is one; later pages list nothing.
class DailymotionFake : public VideoSiteFake {
  public:
    DailymotionFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages);

    std::string address() const { return server().url("www.dailymotion.localhost", ""); }
    std::vector<RecordedRequest> searchRequests() const;

  private:
    Reply answer(const RecordedRequest& request) const;
};

} // namespace fakes

#pragma once

#include "tests/fakes/video_site_fake.h"

namespace fakes {

// YouTube's video feed: "/feeds/api/videos" answers an Atom feed; the request whose "start-index" is
// (n - 1) * 50 + 1 gets the entries of pages[n - 1] (at most "max-results" of them), later ones a feed
// without entries, as the service answers past its last result.
class YouTubeFake : public VideoSiteFake {
  public:
    YouTubeFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages);

    std::string feedAddress() const { return server().url("gdata.youtube.localhost", ""); }
    std::string playerAddress() const { return server().url("www.youtube.localhost", ""); }
    std::string mobileAddress() const { return server().url("m.youtube.localhost", ""); }
    std::vector<RecordedRequest> feedRequests() const;

  private:
    Reply answer(const RecordedRequest& request) const;
    std::string entry(const FakeVideo& video) const;
};

} // namespace fakes

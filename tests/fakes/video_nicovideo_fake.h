#pragma once

#include "tests/fakes/video_site_fake.h"

namespace fakes {

// niconico: search pages "/search/<keyword>" (UTF-8; page from the "page" parameter, 1 without it) with a
// link to page n + 1 while there is one, and the external player "/thumb_watch/<id>", whose reply holds
// "movie_type" unless the video is refused.
class NicovideoFake : public VideoSiteFake {
  public:
    NicovideoFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages);

    std::string address() const { return server().url("www.nicovideo.localhost", ""); }
    std::string playerAddress() const { return server().url("ext.nicovideo.localhost", ""); }
    std::vector<RecordedRequest> searchRequests() const;
    std::vector<RecordedRequest> checkRequests() const;

  private:
    Reply search(const RecordedRequest& request) const;
    Reply check(const RecordedRequest& request) const;
};

} // namespace fakes

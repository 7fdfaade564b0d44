#pragma once

#include "tests/fakes/video_site_fake.h"

namespace fakes {

// FC2 video: list pages "/list.php" (UTF-8; page from the "page" parameter, 1 without it) with one
// video block per video and a "&gt;" link while a later page exists, and the player information
// "/ginfo.php?v=<id>...", which answers "err_code=403" for a refused video.
class Fc2VideoFake : public VideoSiteFake {
  public:
    Fc2VideoFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages);

    std::string address() const { return server().url("video.fc2.localhost", ""); }
    std::string staticAddress() const { return server().url("static.fc2.localhost", ""); }
    std::vector<RecordedRequest> listRequests() const;
    std::vector<RecordedRequest> checkRequests() const;

  private:
    Reply list(const RecordedRequest& request) const;
    Reply check(const RecordedRequest& request) const;
    std::string block(const FakeVideo& video) const;
};

} // namespace fakes

#pragma once

#include "tests/fakes/fake_server.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fakes {

// One video as a fake video site lists it.
struct FakeVideo {
    std::string id;
    std::string title;        // UTF-8
    std::string description;  // UTF-8
    bool membersOnly = false; // FC2 video: a member mark that is not for everyone
    bool refused = false; // the per-video check says no (FC2 "err_code=403", niconico without "movie_type")
    bool checkFails = false; // the per-video check answers with an error status
};

// What the four video fakes share: the server, the videos of each result page, answers that replace
// one result page.
class VideoSiteFake {
  public:
    VideoSiteFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages)
        : server_(server), pages_(std::move(pages)) {}

    // Page n (1-based) is answered with this reply instead of the listing.
    void replyAt(int page, Reply reply);
    // From now on result page n is answered as usual, but only once FakeServer::release() came.
    void holdListing(int page);

  protected:
    std::optional<Reply> overrideFor(int page) const;
    // The listing of result page n, held when the test asked for that.
    Reply listing(int page, Reply reply) const;
    FakeServer& server() const { return server_; }
    // The videos of page n; none beyond the last page.
    const std::vector<FakeVideo>& videosOn(int page) const;
    bool hasPageAfter(int page) const { return page >= 1 && static_cast<std::size_t>(page) < pages_.size(); }
    // The video with this id on any page; null when there is none.
    const FakeVideo* find(std::string_view id) const;

  private:
    FakeServer& server_;
    const std::vector<std::vector<FakeVideo>> pages_;
    mutable std::mutex mutex_;
    std::map<int, Reply> overrides_;
    int heldListing_ = 0;
};

// The page a hit's watch address shows.
Reply WatchPage();

// Text for XML and HTML: & < > " and ' escaped.
std::string MarkupEscape(std::string_view text);

// The decimal value of key in a query ("a=1&page=3"), or fallback when it is missing or not a number.
int QueryNumber(std::string_view query, std::string_view key, int fallback);

} // namespace fakes

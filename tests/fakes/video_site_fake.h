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
    std::string title;       // UTF-8
    std::string description; // UTF-8
    bool membersOnly = false; // FC2 video: a member mark that is not for everyone
    bool refused = false;     // the per-video check says no (FC2 "err_code=403", niconico without "movie_type")
    bool checkFails = false;  // the per-video check answers with an error status
};

// What the four video fakes share: the server, answers that replace one result page, escaping.
class VideoSiteFake {
public:
    explicit VideoSiteFake(FakeServer& server) : server_(server) {}

    // Page n (1-based) is answered with this reply instead of the listing.
    void replyAt(int page, Reply reply);

protected:
    std::optional<Reply> overrideFor(int page) const;
    FakeServer& server() const { return server_; }

private:
    FakeServer& server_;
    mutable std::mutex mutex_;
    std::map<int, Reply> overrides_;
};

// Text for XML and HTML: & < > " and ' escaped.
std::string MarkupEscape(std::string_view text);

// The decimal value of key in a query ("a=1&page=3"), or fallback when it is missing or not a number.
int QueryNumber(std::string_view query, std::string_view key, int fallback);

} // namespace fakes

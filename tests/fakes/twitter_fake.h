#pragma once

#include "tests/fakes/fake_server.h"

#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fakes {

// The Twitter API's statuses/update and the warm-up portal's login page, on a FakeServer. Each
// tweet is checked with this file's own RFC 5849 code: signature, parameter set, content type, no
// Authorization header, a nonce not seen before and a timestamp near the present.
class TwitterFake {
  public:
    struct Keys {
        std::string consumerKey;
        std::string consumerSecret;
        std::string token;
        std::string tokenSecret;
    };

    // How the API answers the next tweet. Held: 200 once the test calls FakeServer::release();
    // HeldServerError: 503 then.
    enum class Answer { Ok, Unauthorized, Forbidden, ServerError, Dropped, Slow, Held, HeldServerError };

    struct Tweet {
        // The status as the API read it: percent-decoded bytes (UTF-8 from a sound client).
        std::string status;
        // Empty when the request was a sound signed tweet; otherwise what was wrong.
        std::vector<std::string> problems;
        RecordedRequest request;
        bool valid() const { return problems.empty(); }
    };

    static constexpr char kTweetPath[] = "/1.1/statuses/update.json";
    static constexpr char kWarmUpPath[] = "/config/login";

    TwitterFake(FakeServer& server, std::string apiHost, std::string warmUpHost, Keys keys);

    // Scripts the answers to the next tweets, in order; afterwards a valid tweet gets 200 and an
    // invalid one 401, as the real API does.
    void answerNext(Answer answer);

    std::vector<Tweet> tweets() const;
    std::size_t warmUps() const;

    // "scheme://host:port" of the API and of the portal, as the client's settings want them.
    std::string apiAddress() const;
    std::string warmUpAddress() const;

  private:
    Reply onTweet(const RecordedRequest& request);
    std::vector<std::string> check(const RecordedRequest& request, std::string& status);

    FakeServer& server_;
    std::string apiHost_;
    std::string warmUpHost_;
    Keys keys_;

    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<Tweet> tweets_;
    std::set<std::string> nonces_;
};

} // namespace fakes

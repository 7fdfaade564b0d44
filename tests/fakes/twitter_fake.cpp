/*
 * Stands in for a tweet-posting API. Each request to the tweet path on the API host is checked
 * against RFC 5849 form-POST rules and recorded with the problems found. The answer comes from a
 * queue the test fills with answerNext, or, when that is empty, 200 for a tweet whose valid()
 * holds and 401 otherwise. A second host serves a warm-up page whose hits are counted from the
 * server's request log. The mutex guards the answer queue, the tweet log and the set of seen
 * nonces.
 */
#include "tests/fakes/twitter_fake.h"

#include "tests/fakes/oauth_check.h"

#include <chrono>
#include <map>
#include <utility>

namespace fakes {
namespace {

Reply ReplyFor(TwitterFake::Answer answer) {
    switch (answer) {
    case TwitterFake::Answer::Ok:
        return Reply::Status(200, "{\"id_str\":\"1\"}").withContentType("application/json");
    case TwitterFake::Answer::Unauthorized:
        return Reply::Status(401, "{\"errors\":[{\"code\":32,\"message\":\"Could not authenticate you.\"}]}");
    case TwitterFake::Answer::Forbidden:
        return Reply::Status(403, "{\"errors\":[{\"code\":187,\"message\":\"Status is a duplicate.\"}]}");
    case TwitterFake::Answer::ServerError:
        return Reply::Status(503, "{\"errors\":[{\"code\":130,\"message\":\"Over capacity\"}]}");
    case TwitterFake::Answer::Dropped:
        return Reply::Dropped();
    case TwitterFake::Answer::Slow:
        // Slow answers after three seconds with an empty JSON object and the default "text/html"
        // type.
        return Reply::Status(200, "{}").after(std::chrono::milliseconds(3000));
    case TwitterFake::Answer::Held:
        return Reply::Status(200, "{\"id_str\":\"1\"}")
            .withContentType("application/json")
            .heldUntilRelease();
    case TwitterFake::Answer::HeldServerError:
        // Reuses the 503 reply and only adds the hold.
        return ReplyFor(TwitterFake::Answer::ServerError).heldUntilRelease();
    }
    // Reached only for a value outside the listed cases.
    return Reply::Status(500);
}

} // namespace

TwitterFake::TwitterFake(FakeServer& server, std::string apiHost, std::string warmUpHost, Keys keys)
    : server_(server), apiHost_(std::move(apiHost)), warmUpHost_(std::move(warmUpHost)),
      keys_(std::move(keys)) {
    server_.on("*", apiHost_, kTweetPath,
               [this](const RecordedRequest& request) { return onTweet(request); });
    server_.get(warmUpHost_, kWarmUpPath, Reply::Page("<html><body>login</body></html>", "UTF-8"));
}

void TwitterFake::answerNext(Answer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

std::vector<TwitterFake::Tweet> TwitterFake::tweets() const {
    std::lock_guard lock(mutex_);
    return tweets_;
}

std::size_t TwitterFake::warmUps() const {
    return server_.requestsTo(warmUpHost_, kWarmUpPath).size();
}

std::string TwitterFake::apiAddress() const {
    const std::string url = server_.url(apiHost_, "/");
    // The server's URL for "/" with its trailing slash cut, so callers append their own paths.
    return url.substr(0, url.size() - 1);
}

std::string TwitterFake::warmUpAddress() const {
    const std::string url = server_.url(warmUpHost_, "/");
    return url.substr(0, url.size() - 1);
}

Reply TwitterFake::onTweet(const RecordedRequest& request) {
    Tweet tweet;
    tweet.request = request;
    // check takes mutex_ itself for the nonce set, so it runs before this lock is held.
    tweet.problems = check(request, tweet.status);
    std::lock_guard lock(mutex_);
    // Each queued answer overrides the verdict for one request, in order; the tweet is recorded
    // either way.
    Answer answer = tweet.valid() ? Answer::Ok : Answer::Unauthorized;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    tweets_.push_back(tweet);
    return ReplyFor(answer);
}

std::vector<std::string> TwitterFake::check(const RecordedRequest& request, std::string& status) {
    std::vector<std::string> problems;
    if (request.method != "POST")
        problems.push_back("method " + request.method);
    // rfind at position 0 is a prefix test, so "application/x-www-form-urlencoded; charset=utf-8"
    // passes.
    if (request.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        problems.push_back("content type " + request.header("Content-Type"));
    if (request.hasHeader("Authorization"))
        problems.push_back("Authorization header sent");
    if (!request.query.empty())
        problems.push_back("query sent: " + request.query);

    const auto pairs = oauth::DecodeForm(request.body);
    std::map<std::string, std::string> byName;
    for (const auto& [name, value] : pairs)
        if (!byName.emplace(name, value).second)
            problems.push_back("repeated parameter " + name);
    const std::vector<std::string> wanted = {"oauth_consumer_key",     "oauth_nonce",     "oauth_signature",
                                             "oauth_signature_method", "oauth_timestamp", "oauth_token",
                                             "oauth_version",          "status"};
    std::vector<std::string> names;
    for (const auto& entry : byName)
        names.push_back(entry.first);
    // byName iterates in sorted order and wanted is sorted, so they match only when the body holds
    // exactly these eight names.
    if (names != wanted)
        problems.push_back("parameter set differs");
    // operator[] inserts "" for a missing name, so later checks compare against an empty string
    // rather than failing.
    status = byName["status"];

    if (byName["oauth_consumer_key"] != keys_.consumerKey)
        problems.push_back("unknown consumer key");
    if (byName["oauth_token"] != keys_.token)
        problems.push_back("unknown token");
    if (byName["oauth_signature_method"] != "HMAC-SHA1" || byName["oauth_version"] != "1.0")
        problems.push_back("signature method or version");
    if (!oauth::TimestampIsNear(byName["oauth_timestamp"]))
        problems.push_back("timestamp " + byName["oauth_timestamp"]);
    {
        std::lock_guard lock(mutex_);
        // An empty nonce is refused; any other nonce is accepted once for the fake's lifetime, so
        // a replayed request is reported the second time.
        if (byName["oauth_nonce"].empty() || !nonces_.insert(byName["oauth_nonce"]).second)
            problems.push_back("nonce used before: " + byName["oauth_nonce"]);
    }
    // The signature is recomputed over every decoded pair, repeats included, with the server's URL
    // for the tweet path as base URI.
    if (byName["oauth_signature"] != oauth::ExpectedSignature(server_.url(apiHost_, kTweetPath), pairs,
                                                              keys_.consumerSecret, keys_.tokenSecret))
        problems.push_back("signature does not match");
    return problems;
}

} // namespace fakes

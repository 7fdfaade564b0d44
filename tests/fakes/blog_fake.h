#pragma once

#include "tests/fakes/fake_server.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fakes {

// What a blog fake does wrong on purpose.
struct BlogFakeKnobs {
    bool failLogin = false;   // the sign-in is refused: no session
    bool refusePost = false;  // a new entry is answered with an error page and not stored
    std::string dropMarkerOn; // the page (named by the fake) served without the marker the engine reads
    std::chrono::milliseconds slowPage{0}; // every answer waits this long (real time)

    static BlogFakeKnobs FailedLogin() {
        BlogFakeKnobs knobs;
        knobs.failLogin = true;
        return knobs;
    }
    static BlogFakeKnobs RefusedPost() {
        BlogFakeKnobs knobs;
        knobs.refusePost = true;
        return knobs;
    }
    static BlogFakeKnobs DroppedMarker(std::string page) {
        BlogFakeKnobs knobs;
        knobs.dropMarkerOn = std::move(page);
        return knobs;
    }
    static BlogFakeKnobs SlowPages(std::chrono::milliseconds wait) {
        BlogFakeKnobs knobs;
        knobs.slowPage = wait;
        return knobs;
    }
};

// The account the fake accepts; bytes as the service decodes them from its forms.
struct BlogFakeAccount {
    std::string loginId = "user@example.localhost";
    std::string password = "p&ss+w=rd%~";
    std::string blogId = "myblog";
};

// One stored entry: every field of the post as received (decoded, in the service's character set).
struct BlogFakeEntry {
    std::map<std::string, std::string> fields;
    std::string address; // its public address
};

// What the blog fakes share: one server for every host of the service, the account, the session
// cookie (one value, set on the service's cookie domain), the knobs and the stored entries, newest
// last. Every request is in server().requests() with its raw body.
class BlogFake {
  public:
    // cookieDomain: the Domain of the session cookie; "" for a cookie of the answering host alone.
    explicit BlogFake(std::string cookieDomain);
    virtual ~BlogFake() = default;

    FakeServer& server() { return server_; }
    std::string url(const std::string& host, const std::string& pathAndQuery = "/") const {
        return server_.url(host, pathAndQuery);
    }
    // "http://host:port", the form the service settings take.
    std::string origin(const std::string& host) const;

    void setKnobs(BlogFakeKnobs knobs);
    BlogFakeKnobs knobs() const;
    void setAccount(BlogFakeAccount account);
    BlogFakeAccount account() const;
    std::vector<BlogFakeEntry> entries() const;
    // An entry that was there before the test (its address is given).
    void addEntry(BlogFakeEntry entry);

  protected:
    bool signedIn(const RecordedRequest& request) const;
    bool acceptsLogin(std::string_view loginId, std::string_view password) const;
    bool dropsMarkerOn(std::string_view page) const;
    // A page written in UTF-8, sent in the given set, after the slow-page delay.
    Reply page(const std::string& utf8Html, const std::string& charset) const;
    Reply withSession(Reply reply) const;
    Reply withoutSession(Reply reply) const;
    // Stores an entry (unless posts are refused) at the address addressOf(n) gives for the n-th entry;
    // the stored address, or "" when refused.
    template <typename AddressOf>
    std::string store(std::map<std::string, std::string> fields, AddressOf addressOf) {
        std::lock_guard lock(mutex_);
        if (knobs_.refusePost)
            return {};
        entries_.push_back({std::move(fields), addressOf(static_cast<int>(entries_.size()) + 1)});
        return entries_.back().address;
    }

    mutable std::mutex mutex_;

  private:
    std::string DomainAttribute() const;

    FakeServer server_;
    std::string cookieDomain_;
    BlogFakeKnobs knobs_;
    BlogFakeAccount account_;
    std::vector<BlogFakeEntry> entries_;
};

// Form and query decoding for the fakes: "+" is a blank, "%XX" a byte.
std::string PercentDecode(std::string_view text);
std::map<std::string, std::string> DecodeUrlencoded(std::string_view body);
// The parts of a multipart/form-data body by name (the boundary comes from the Content-Type value).
std::map<std::string, std::string> DecodeMultipart(std::string_view body, std::string_view contentType);
// Text for HTML: & < > and " escaped.
std::string HtmlEscape(std::string_view text);

} // namespace fakes

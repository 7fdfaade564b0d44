/*
 * Holds the state the site fakes share: per-page override replies and one held page. Both are
 * guarded by a single mutex, so the test's setters and the request handlers do not race. The file
 * also has stateless helpers for the watch page, markup escaping and reading numbers from a query.
 */
#include "tests/fakes/video_site_fake.h"

#include <charconv>

namespace fakes {

// A second call for the same page replaces the earlier reply.
void VideoSiteFake::replyAt(int page, Reply reply) {
    std::lock_guard lock(mutex_);
    overrides_[page] = std::move(reply);
}

void VideoSiteFake::holdListing(int page) {
    std::lock_guard lock(mutex_);
    // Only one page is held at a time; a later call replaces the earlier page.
    heldListing_ = page;
}

Reply VideoSiteFake::listing(int page, Reply reply) const {
    std::lock_guard lock(mutex_);
    // Marks only this reply. Whether it is delayed depends on the page number passed in at answer
    // time.
    reply.hold = page == heldListing_;
    return reply;
}

std::optional<Reply> VideoSiteFake::overrideFor(int page) const {
    std::lock_guard lock(mutex_);
    const auto found = overrides_.find(page);
    if (found == overrides_.end())
        return std::nullopt;
    // Returns a copy, so the caller uses the reply after the lock is released.
    return found->second;
}

Reply WatchPage() {
    return Reply::Page("<html><head><title>watch</title></head><body>watch page</body></html>", "UTF-8");
}

const std::vector<FakeVideo>& VideoSiteFake::videosOn(int page) const {
    static const std::vector<FakeVideo> none;
    // Pages outside 1..size get the shared empty list. For example, with two pages, page 0 or page
    // 3 yields no videos.
    return page >= 1 && static_cast<std::size_t>(page) <= pages_.size() ? pages_[page - 1] : none;
}

// Searches every page in order, and the first match wins when an id repeats. The returned pointer
// stays valid because pages_ is const.
const FakeVideo* VideoSiteFake::find(std::string_view id) const {
    for (const auto& page : pages_) {
        for (const FakeVideo& video : page) {
            if (video.id == id)
                return &video;
        }
    }
    return nullptr;
}

std::string MarkupEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Splits the query at '&', and the first part named key decides even if its value is bad. For
// example, "a=1&page=3" with key "page" gives 3. "pages=3" does not match, because '=' must follow
// the key. "page=" gives fallback, and "page=3x" gives 3, because from_chars stops at the first
// non-digit.
int QueryNumber(std::string_view query, std::string_view key, int fallback) {
    std::size_t start = 0;
    // The <= lets an empty final part be examined; after the last part, start becomes size + 1 and
    // the loop ends.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view part = query.substr(start, end - start);
        if (part.size() > key.size() && part.substr(0, key.size()) == key && part[key.size()] == '=') {
            int value = 0;
            const std::string_view digits = part.substr(key.size() + 1);
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return parsed.ec == std::errc() ? value : fallback;
        }
        start = end + 1;
    }
    return fallback;
}

} // namespace fakes

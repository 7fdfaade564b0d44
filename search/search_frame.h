#pragma once

#include "search/search_stop_test.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class HttpClient;
enum class AnswerKind;
} // namespace platform

// One site's part of the search frame: its page addresses, how a fetched page is read, its limit.
class SearchSite {
  public:
    virtual ~SearchSite() = default;

    virtual std::size_t limit() const = 0;
    virtual std::string pageUrl(int page) const = 0;
    // What the result pages are, which bounds their size.
    virtual platform::AnswerKind answerKind() const;
    // Called before each request of a page after the first, with the address requested before it.
    virtual void beforeLaterPage(platform::HttpClient& http1, const std::string& previousUrl) const;
    // The page as the extraction reads it; nothing when its bytes do not decode. Runs before the stop test.
    virtual std::optional<std::string> decode(std::string body) const;

    struct PageRead {
        bool readable = true; // false: the page is not what the site sends (ends the search like a failure)
        bool nextPage = false;
    };
    // Appends the page's accepted hits to `hits`, never beyond the limit.
    virtual PageRead extract(const std::string& page, int pageNumber,
                             std::vector<std::string>& hits) const = 0;
};

struct VideoSearchResult {
    std::vector<std::string> hits; // MovieHit lines, in the order found
    QString message;               // text of a message box to show; empty for none
};

// The paging common to the four searches on IdHTTP1: the first page, then further pages while the
// site's next-page test holds, the limit is not reached and no stop is requested. A failed or unreadable
// first page gives no hits and "HTTPアクセスエラー" unless quiet; a later one ends the search silently.
// Every failure re-creates IdHTTP1.
VideoSearchResult RunSearchFrame(const SearchSite& site, platform::HttpClient& http1,
                                 const SearchStopTest& stop, bool quiet);

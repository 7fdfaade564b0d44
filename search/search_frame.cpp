/*
 * Supplies the default hooks of SearchSite and the paging loop shared by the searches.
 * RunSearchFrame fetches page 1 and, for each answer, stops on an abandoned request, decodes the
 * body, runs the stop test and lets the site extract hits into one list. It requests the next page
 * only while the site reports one and the hit count is below the site's limit.
 */
#include "search/search_frame.h"

#include "platform/net/http_client.h"
#include "search/search_messages.h"

platform::AnswerKind SearchSite::answerKind() const {
    return platform::AnswerKind::Page;
}

void SearchSite::beforeLaterPage(platform::HttpClient&, const std::string&) const {}

std::optional<std::string> SearchSite::decode(std::string body) const {
    return body;
}

VideoSearchResult RunSearchFrame(const SearchSite& site, platform::HttpClient& http1,
                                 const SearchStopTest& stop, bool quiet) {
    VideoSearchResult result;
    int pageNumber = 1;
    std::string url = site.pageUrl(pageNumber);
    platform::HttpResponse response = http1.get(url, site.answerKind());
    while (true) {
        // A stop while the page was on its way ends the search as the stop test does.
        if (response.abandoned)
            break;
        std::optional<std::string> page;
        if (response.ok())
            page = site.decode(std::move(response.body));
        SearchSite::PageRead read;
        if (page) {
            // The stop test runs only after a successful decode, so an undecodable page ends as a
            // failure even when a stop is requested.
            if (stop())
                break;
            read = site.extract(*page, pageNumber, result.hits);
        }
        // A failed or unreadable page resets the client. Only page 1 sets the access-error
        // message, and never in quiet mode.
        if (!page || !read.readable) {
            http1.reset();
            if (pageNumber == 1 && !quiet)
                result.message = kHttpAccessErrorMessage;
            break;
        }
        // For example, with limit 30, 28 hits after page 1 and a next link, page 2 is fetched;
        // extract then adds at most 2 more.
        if (result.hits.size() >= site.limit() || !read.nextPage)
            break;
        ++pageNumber;
        // beforeLaterPage receives the previous page's address, so it must run before url is
        // replaced.
        site.beforeLaterPage(http1, url);
        url = site.pageUrl(pageNumber);
        response = http1.get(url, site.answerKind());
    }
    return result;
}

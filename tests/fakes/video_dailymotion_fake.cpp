/*
 * Serves fake Dailymotion search result pages from a path that carries both the keyword and the
 * page number. Each page lists its videos as HTML items and links to the next page while the base
 * class reports one after it. A test-set override for a page number replaces the generated page
 * entirely.
 */
#include "tests/fakes/video_dailymotion_fake.h"

#include <charconv>

namespace fakes {

namespace {

constexpr std::string_view kSearchPath = "/jp/relevance/search/";

std::string Item(const FakeVideo& video) {
    return "<div class=\"sd_video_preview media-block\">\n"
           "<div class=\"preview_container\"><span class=\"badge badge-duration\">01:23</span></div>\n"
           "<h3><a href=\"/video/" +
           video.id + "_" + "clip-of-the-day\" class=\"link\" title=\"" + MarkupEscape(video.title) + "\">" +
           MarkupEscape(video.title) +
           "</a></h3>\n"
           "<div class=\"description foreground2 mrg-btm-sm\">" +
           MarkupEscape(video.description) +
           "</div>\n"
           "</div>\n";
}

} // namespace

DailymotionFake::DailymotionFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages)
    : VideoSiteFake(server, std::move(pages)) {
    server.get("www.dailymotion.localhost", std::string(kSearchPath) + "*",
               [this](const RecordedRequest& request) { return answer(request); });
    server.get("www.dailymotion.localhost", "/video/*", WatchPage());
}

std::vector<RecordedRequest> DailymotionFake::searchRequests() const {
    return server().requestsTo("www.dailymotion.localhost", std::string(kSearchPath) + "*");
}

Reply DailymotionFake::answer(const RecordedRequest& request) const {
    // Example: "/jp/relevance/search/cats/2" leaves rest "cats/2"; the last slash splits it into
    // keyword "cats" and page 2.
    const std::string_view rest = std::string_view(request.path).substr(kSearchPath.size());
    const std::size_t slash = rest.rfind('/');
    // A path with no slash after the search prefix has no page number and gets 404.
    if (slash == std::string_view::npos)
        return Reply::Status(404, "no page");
    const std::string_view keyword = rest.substr(0, slash);
    int page = 0;
    // If the digits are missing or unreadable, from_chars leaves page at 0.
    std::from_chars(rest.data() + slash + 1, rest.data() + rest.size(), page);
    if (auto replaced = overrideFor(page))
        return *replaced;
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>search</title></head><body>\n";
    for (const FakeVideo& video : videosOn(page))
        html += Item(video);
    if (hasPageAfter(page)) {
        // The keyword is copied into the next link as it appeared in the path, with no decoding or
        // re-encoding.
        html += "<div class=\"pages\"><a class=\"next\" href=\"" + std::string(kSearchPath) +
                std::string(keyword) + "/" + std::to_string(page + 1) + "\">next</a></div>\n";
    }
    return Reply::Page(html + "</body></html>\n", "UTF-8");
}

} // namespace fakes

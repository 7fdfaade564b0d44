/*
 * Serves a fake search site from a FakeServer. The constructor registers three routes: search
 * pages built from the per-page video lists, a per-video player check, and a fixed watch page.
 * search first uses any override the test set for the page. Otherwise it renders one list item per
 * video, plus a next link only while a later page exists. check looks the id up across all pages
 * and answers 404, 500, a reply without movie_type, or a script holding it, in that order of
 * precedence.
 */
#include "tests/fakes/video_nicovideo_fake.h"

namespace fakes {

namespace {

constexpr char kHost[] = "www.nicovideo.localhost";
constexpr char kPlayerHost[] = "ext.nicovideo.localhost";
constexpr std::string_view kPlayerPath = "/thumb_watch/";

// Writes the id into the markup as is, while title and description pass through MarkupEscape.
std::string Item(const FakeVideo& video) {
    return "<li class=\"item\" data-video-id=\"" + video.id +
           "\">\n"
           "<div class=\"itemThumbBox\">\n<div class=\"itemThumb\" data-video-thumbnail>\n"
           "<a href=\"/watch/" +
           video.id +
           "?ref=search_key_video\" class=\"itemThumbWrap\">\n"
           "<img class=\"thumb lazyload\" src=\"/img/blank.gif\" "
           "data-original=\"http://tn.nicovideo.localhost/i?" +
           video.id +
           "\" alt=\"\">\n</a>\n</div>\n</div>\n"
           "<div class=\"itemContent\">\n<p class=\"itemTitle\">\n<a href=\"/watch/" +
           video.id + "?ref=search_key_video\" title=\"" + MarkupEscape(video.title) + "\">" +
           MarkupEscape(video.title) +
           "</a>\n</p>\n<div class=\"wrap\"><p class=\"itemDescription\"><span class=\"itemComment\">" +
           MarkupEscape(video.description) + "</span></p></div>\n</div>\n</li>\n";
}

} // namespace

NicovideoFake::NicovideoFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages)
    : VideoSiteFake(server, std::move(pages)) {
    // The lambdas capture this, so the fake must outlive any request the server routes to it.
    server.get(kHost, "/search/*", [this](const RecordedRequest& request) { return search(request); });
    server.get(kPlayerHost, std::string(kPlayerPath) + "*",
               [this](const RecordedRequest& request) { return check(request); });
    server.get(kHost, "/watch/*", WatchPage());
}

std::vector<RecordedRequest> NicovideoFake::searchRequests() const {
    return server().requestsTo(kHost, "/search/*");
}

std::vector<RecordedRequest> NicovideoFake::checkRequests() const {
    return server().requestsTo(kPlayerHost, std::string(kPlayerPath) + "*");
}

Reply NicovideoFake::search(const RecordedRequest& request) const {
    // A missing or non-numeric page parameter means page 1, and an override for that page wins
    // before any listing is built.
    const int page = QueryNumber(request.query, "page", 1);
    if (auto replaced = overrideFor(page))
        return *replaced;
    std::string html = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head><meta charset=\"utf-8\"></head>\n<body>\n"
                       "<ul class=\"list\">\n";
    for (const FakeVideo& video : videosOn(page))
        html += Item(video);
    html += "</ul>\n";
    if (hasPageAfter(page)) {
        // The link reuses the request path. For example, page 2 of three pages links to page=3 on
        // the same path; on the last page there is no link.
        html += "<div class=\"pager\"><a href=\"" + request.path + "?page=" + std::to_string(page + 1) +
                "&amp;sort=n&amp;order=d\" class=\"next\">next</a></div>\n";
    }
    return Reply::Page(html + "</body>\n</html>\n", "UTF-8");
}

Reply NicovideoFake::check(const RecordedRequest& request) const {
    // Everything after the player prefix is the id, so the path "/thumb_watch/sm9" gives "sm9".
    const std::string id = request.path.substr(kPlayerPath.size());
    const FakeVideo* video = find(id);
    if (!video)
        return Reply::Status(404, "not found");
    // checkFails is tested before refused, so a video marked both answers 500.
    if (video->checkFails)
        return Reply::Status(500, "error");
    if (video->refused)
        return Reply::Page("document.write('deleted');", "UTF-8");
    return Reply::Page("var video = {\"id\":\"" + id + "\",\"movie_type\":\"mp4\"};", "UTF-8")
        .withContentType("text/javascript; charset=UTF-8");
}

} // namespace fakes

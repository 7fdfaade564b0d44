/*
 * Serves a fake FC2 video list, per-video info checks and watch pages on one host. list() picks
 * the page from the "page" query parameter and builds blocks whose links and thumbnails point back
 * at this fake. check() looks a video up by its "v" query value and answers in the site's
 * key=value form, with err_code telling found, refused or missing. The base class supplies the
 * video pages, overrides and lookups.
 */
#include "tests/fakes/video_fc2video_fake.h"

namespace fakes {

namespace {

constexpr char kHost[] = "video.fc2.localhost";

// The value of key in a query, as sent.
std::string QueryValue(std::string_view query, std::string_view key) {
    const std::string marker = std::string(key) + "=";
    // A match counts only at the start or right after '&', so "xv=1" is not taken for "v"; the
    // first such match wins and its value stays undecoded.
    for (std::size_t at = query.find(marker); at != std::string_view::npos; at = query.find(marker, at + 1)) {
        if (at == 0 || query[at - 1] == '&') {
            const std::string_view value = query.substr(at + marker.size());
            return std::string(value.substr(0, value.find('&')));
        }
    }
    return {};
}

} // namespace

Fc2VideoFake::Fc2VideoFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages)
    : VideoSiteFake(server, std::move(pages)) {
    server.get(kHost, "/list.php", [this](const RecordedRequest& request) { return list(request); });
    server.get(kHost, "/ginfo.php", [this](const RecordedRequest& request) { return check(request); });
    server.get(kHost, "/content/*", WatchPage());
}

std::vector<RecordedRequest> Fc2VideoFake::listRequests() const {
    return server().requestsTo(kHost, "/list.php");
}

std::vector<RecordedRequest> Fc2VideoFake::checkRequests() const {
    return server().requestsTo(kHost, "/ginfo.php");
}

std::string Fc2VideoFake::block(const FakeVideo& video) const {
    // The member mark is a fixed UTF-8 byte string chosen only by membersOnly.
    const std::string mark = video.membersOnly
                                 ? "\xE6\x9C\x89\xE6\x96\x99\xE4\xBC\x9A\xE5\x93\xA1" // paid members
                                 : "\xE5\x85\xA8\xE5\x93\xA1";                        // everyone
    const std::string link = address() + "/content/" + video.id + "/";
    return "<div class=\"video_list_renew clearfix\">\n"
           "<div class=\"video_list_renew_thumb\"><a href=\"" +
           link + "\" title=\"" + MarkupEscape(video.title) + "\"><img src=\"" + staticAddress() +
           "/thumb.jpg\"></a></div>\n"
           "<ul class=\"video_info_upper_renew\">\n<li class=\"member_icon\"><span>" +
           mark +
           "</span></li>\n</ul>\n"
           "<h3><a href=\"" +
           link + "\" class=\"title_link\">" + MarkupEscape(video.title) +
           "</a></h3>\n"
           "<p class=\"comments\">" +
           MarkupEscape(video.description) +
           "</p>\n"
           "</div>\n<!--/video_list_renew-->\n";
}

Reply Fc2VideoFake::list(const RecordedRequest& request) const {
    // Falls back to page 1, the value passed to QueryNumber; an override set for that page is
    // returned before any page is built.
    const int page = QueryNumber(request.query, "page", 1);
    if (auto replaced = overrideFor(page))
        return *replaced;
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n</head>\n<body>\n";
    for (const FakeVideo& video : videosOn(page))
        html += block(video);
    if (hasPageAfter(page))
        html += "<div class=\"pager\"><a href=\"/list.php?page=" + std::to_string(page + 1) +
                "\">&gt;</a></div>\n";
    return Reply::Page(html + "</body>\n</html>\n", "UTF-8");
}

Reply Fc2VideoFake::check(const RecordedRequest& request) const {
    // An unknown or missing id answers 200 with err_code=404 in the body, not with an HTTP error
    // status.
    const FakeVideo* video = find(QueryValue(request.query, "v"));
    if (!video)
        return Reply::Page("err_code=404", "UTF-8");
    // checkFails is tested before refused, so a video marked with both gets the 500.
    if (video->checkFails)
        return Reply::Status(500, "internal error");
    if (video->refused)
        return Reply::Page("err_code=403&title=", "UTF-8");
    // A playable video's answer names a file path on this fake and echoes its id as mid, with
    // err_code=0.
    return Reply::Page("filepath=" + address() + "/flv/" + video->id + "&mid=" + video->id + "&err_code=0",
                       "UTF-8");
}

} // namespace fakes

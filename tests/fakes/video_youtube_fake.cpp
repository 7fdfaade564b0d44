/*
 * Fakes an Atom video feed, with one route for the feed and one for a fixed watch page. answer
 * turns start-index into a result page in steps of 50 and applies any override. Otherwise it lists
 * at most max-results entries of that page and marks the reply held when the test asked. entry
 * renders one video with escaped text and with links built from the fake's own addresses.
 */
#include "tests/fakes/video_youtube_fake.h"

#include <algorithm>

namespace fakes {

YouTubeFake::YouTubeFake(FakeServer& server, std::vector<std::vector<FakeVideo>> pages)
    : VideoSiteFake(server, std::move(pages)) {
    server.get("gdata.youtube.localhost", "/feeds/api/videos",
               [this](const RecordedRequest& request) { return answer(request); });
    server.get("www.youtube.localhost", "/watch", WatchPage());
}

std::vector<RecordedRequest> YouTubeFake::feedRequests() const {
    return server().requestsTo("gdata.youtube.localhost", "/feeds/api/videos");
}

Reply YouTubeFake::answer(const RecordedRequest& request) const {
    // Values below 1 are raised to 1, so start-index=0 or a negative value reads page 1.
    const int start = std::max(1, QueryNumber(request.query, "start-index", 1));
    // The default is 25, and a negative max-results becomes 0, which gives a feed without entries.
    const int count = std::max(0, QueryNumber(request.query, "max-results", 25));
    // Pages are 50 results wide: starts 1 to 50 read page 1, 51 reads page 2, and 101 reads page
    // 3. A start of 26 still lists page 1 from its first video.
    const int page = (start - 1) / 50 + 1;
    if (auto replaced = overrideFor(page))
        return *replaced;
    const std::vector<FakeVideo>& videos = videosOn(page);
    // totalResults carries only the size of this page, not a sum over pages, and startIndex echoes
    // the clamped start.
    std::string feed = "<?xml version='1.0' encoding='UTF-8'?>\n"
                       "<feed xmlns='http://www.w3.org/2005/Atom'"
                       " xmlns:openSearch='http://a9.com/-/spec/opensearchrss/1.0/'"
                       " xmlns:media='http://search.yahoo.com/mrss/'"
                       " xmlns:yt='http://gdata.youtube.com/schemas/2007'>\n"
                       "<id>" +
                       feedAddress() +
                       "/feeds/api/videos</id>\n"
                       "<updated>2014-01-01T00:00:00.000Z</updated>\n"
                       "<title type='text'>YouTube Videos</title>\n"
                       "<openSearch:totalResults>" +
                       std::to_string(videos.size()) +
                       "</openSearch:totalResults>\n"
                       "<openSearch:startIndex>" +
                       std::to_string(start) + "</openSearch:startIndex>\n";
    // Stops at whichever is smaller, the page's video count or count.
    for (std::size_t i = 0; i < videos.size() && i < static_cast<std::size_t>(count); ++i)
        feed += entry(videos[i]);
    feed += "</feed>\n";
    // listing only sets the hold flag, so an override returned earlier is never held.
    return listing(page, Reply::Page(feed, "UTF-8").withContentType("application/atom+xml; charset=UTF-8"));
}

std::string YouTubeFake::entry(const FakeVideo& video) const {
    // The whole alternate href goes through MarkupEscape, so the '&' before feature becomes &amp;
    // inside the attribute.
    const std::string watch = playerAddress() + "/watch?v=" + video.id;
    return "<entry>\n<id>" + feedAddress() + "/feeds/api/videos/" + video.id +
           "</id>\n"
           "<published>2014-01-01T00:00:00.000Z</published>\n"
           "<category scheme='http://schemas.google.com/g/2005#kind' "
           "term='http://gdata.youtube.com/schemas/2007#video'/>\n"
           "<title type='text'>" +
           MarkupEscape(video.title) +
           "</title>\n"
           "<content type='text'>" +
           MarkupEscape(video.description) +
           "</content>\n"
           "<link rel='alternate' type='text/html' href='" +
           MarkupEscape(watch + "&feature=youtube_gdata") +
           "'/>\n"
           "<link rel='http://gdata.youtube.com/schemas/2007#video.related' href='" +
           feedAddress() + "/feeds/api/videos/" + video.id +
           "/related'/>\n"
           "<link rel='self' type='application/atom+xml' href='" +
           feedAddress() + "/feeds/api/videos/" + video.id +
           "'/>\n"
           "<author><name>uploader</name></author>\n"
           "<media:group><media:title type='plain'>" +
           MarkupEscape(video.title) +
           "</media:title>"
           "<yt:duration seconds='60'/></media:group>\n</entry>\n";
}

} // namespace fakes

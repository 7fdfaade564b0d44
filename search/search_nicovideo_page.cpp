/*
 * Reads niconico search pages and builds the page, player and embed addresses for their videos. A
 * page is split into items at the thumbnail block marker. An item is kept only when it has a link,
 * a comment block, a title source, a non-empty thumbnail attribute and a video id. Titles and
 * comments are converted from UTF-8 to Shift-JIS with loss allowed. The next-page flag comes from
 * a link to the following page number.
 */
#include "search/search_nicovideo_page.h"

#include "platform/codepage932.h"
#include "search/search_rmtag.h"
#include "search/search_text.h"
#include "textutil/html_escape.h"
#include "textutil/toolstd.h"

namespace {

constexpr std::string_view kItemMarker = "<div class=\"itemThumb\"";
constexpr std::string_view kLinkMarker = "href=\"";
constexpr std::string_view kThumbnailMarker = "data-original=\"";
constexpr std::string_view kCommentMarker = "class=\"itemComment\">";

// The part of the item that holds its title: from the title block on, or the whole item without one.
std::string_view TitlePart(std::string_view item) {
    const std::size_t titleAt = item.find("class=\"itemTitle\">");
    return titleAt == std::string_view::npos ? item : item.substr(titleAt);
}

std::string Title(std::string_view item) {
    const std::string_view from = TitlePart(item);
    // The title attribute is used first; when it is blank after trimming, the first link's text,
    // stripped of tags by rmtag2, is used instead.
    std::string title = GetAfter(from, "title=\"", "\"");
    if (Trim(title).empty())
        title = Trim(rmtag2("<a " + GetBetween(from, "<a ", "</a>") + "</a>"));
    return platform::Utf8ToSjisLossy(title);
}

// A title attribute or a link to take the title from.
bool HasTitle(std::string_view item) {
    const std::string_view from = TitlePart(item);
    return from.find("title=\"") != std::string_view::npos || from.find("<a ") != std::string_view::npos;
}

VideoCandidate ReadItem(std::string_view item, std::string_view siteAddress) {
    VideoCandidate candidate;
    const std::string link = GetAfter(item, kLinkMarker, "\"");
    // The query part of the link is cut off; for example, site address A and link
    // "/watch/sm9?ref=x" give "A/watch/sm9".
    candidate.watchUrl = std::string(siteAddress) + link.substr(0, link.find('?'));
    candidate.title = Title(item);
    candidate.description = WithoutLineBreaks(platform::Utf8ToSjisLossy(GetAfter(item, kCommentMarker, "<")));
    const std::size_t watchAt = candidate.watchUrl.find("/watch/");
    if (watchAt != std::string::npos)
        candidate.videoId = candidate.watchUrl.substr(watchAt + 7);
    return candidate;
}

} // namespace

std::string NicovideoPageUrl(std::string_view siteAddress, std::string_view encodedKeyword, int page) {
    const std::string base = std::string(siteAddress) + "/search/" + std::string(encodedKeyword);
    // Page 1, and any number below it, gets the track parameter; page 3 gives
    // ".../search/KW?page=3&sort=n&order=d".
    if (page <= 1)
        return base + "?track=nicouni_search_keyword";
    return base + "?page=" + std::to_string(page) + "&sort=n&order=d";
}

VideoListPage ParseNicovideoPage(std::string_view page, std::string_view siteAddress, int pageNumber) {
    VideoListPage result;
    for (const std::string_view item : PageItems(page, kItemMarker)) {
        // Items missing the link or comment marker or a title source, or having an empty thumbnail
        // attribute, are skipped before anything is read from them.
        if (!HoldsAll(item, {kLinkMarker, kCommentMarker}) || !HasTitle(item) ||
            GetAfter(item, kThumbnailMarker, "\"").empty())
            continue;
        VideoCandidate candidate = ReadItem(item, siteAddress);
        // An id made only of blanks also drops the candidate.
        if (!Trim(candidate.videoId).empty())
            result.items.push_back(std::move(candidate));
    }
    // The link is searched for in its HTML-escaped form; on page 2 the page must contain
    // "?page=3&amp;sort=".
    const std::string nextLink = "?page=" + std::to_string(pageNumber + 1) + "&amp;sort=";
    result.nextPage = page.find(nextLink) != std::string_view::npos;
    return result;
}

std::string NicovideoPlayerUrl(std::string_view playerAddress, std::string_view videoId) {
    return std::string(playerAddress) + "/thumb_watch/" + std::string(videoId);
}

bool NicovideoCheckAccepts(std::string_view reply) {
    // Only the presence of "movie_type" anywhere in the reply counts.
    return reply.find("movie_type") != std::string_view::npos;
}

std::string NicovideoEmbed(std::string_view playerAddress, std::string_view videoId,
                           std::string_view watchUrl, std::string_view title) {
    // ###W### and ###H### go into the script address unchanged, and the noscript part links to the
    // watch page under the title.
    return "<script type=\"text/javascript\" src=\"" +
           NicovideoPlayerUrl(playerAddress, ReescapeHtmlAttribute(videoId)) +
           "?w=###W###&h=###H###\"></script><noscript><a href=\"" + ReescapeHtmlAttribute(watchUrl) + "\">" +
           ReescapeHtmlAttribute(title) + "</a></noscript>";
}

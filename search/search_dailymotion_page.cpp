/*
 * Builds Dailymotion result page addresses, cuts a received page into items at the duration badge
 * marker, and reads each item's title, watch address, description and video id. It also builds the
 * iframe embed, which has width and height placeholders.
 */
#include "search/search_dailymotion_page.h"

#include "platform/codepage932.h"
#include "search/search_text.h"
#include "textutil/html_escape.h"
#include "textutil/toolstd.h"

namespace {

constexpr std::string_view kItemMarker = "class=\"badge badge-duration\"";
constexpr std::string_view kTitleMarker = "title=\"";
constexpr std::string_view kLinkMarker = "href=\"";
constexpr std::string_view kDescriptionMarker = "<div class=\"description foreground2 mrg-btm-sm\">";

// UTF-8 page text in the system code page, its "?" (its own and those of lost characters) removed.
std::string PageText(std::string_view utf8) {
    return ReplaceAll(platform::Utf8ToSjisLossy(utf8), "?", "");
}

// Each field is the text after its marker, up to the next quote or '<'. The watch address is the
// site address plus the item's href. The id is the part of that address after "<site>/video/" up
// to the first '_', so "S/video/x7abc_title" gives "x7abc".
VideoCandidate ReadItem(std::string_view item, std::string_view siteAddress) {
    VideoCandidate candidate;
    candidate.title = PageText(GetAfter(item, kTitleMarker, "\""));
    candidate.watchUrl = std::string(siteAddress) + GetAfter(item, kLinkMarker, "\"");
    candidate.description = WithoutLineBreaks(PageText(GetAfter(item, kDescriptionMarker, "<")));
    const std::string videoMarker = std::string(siteAddress) + "/video/";
    candidate.videoId = GetAfter(candidate.watchUrl, videoMarker, "_");
    return candidate;
}

} // namespace

// For keyword "abc" and page 2 this gives the site address followed by
// "/jp/relevance/search/abc/2".
std::string DailymotionPageUrl(std::string_view siteAddress, std::string_view encodedKeyword, int page) {
    return std::string(siteAddress) + "/jp/relevance/search/" + std::string(encodedKeyword) + "/" +
           std::to_string(page);
}

VideoListPage ParseDailymotionPage(std::string_view page, std::string_view siteAddress,
                                   std::string_view encodedKeyword, int pageNumber) {
    VideoListPage result;
    // Items missing any of the three markers are skipped before they are read, and items whose id
    // trims to empty are dropped after reading.
    for (const std::string_view item : PageItems(page, kItemMarker)) {
        if (!HoldsAll(item, {kTitleMarker, kLinkMarker, kDescriptionMarker}))
            continue;
        VideoCandidate candidate = ReadItem(item, siteAddress);
        if (!Trim(candidate.videoId).empty())
            result.items.push_back(std::move(candidate));
    }
    // The next page exists only when the page holds the quoted relative link to page n+1 exactly;
    // for keyword "abc" on page 1 that is "\"/jp/relevance/search/abc/2\"".
    const std::string nextLink =
        "\"/jp/relevance/search/" + std::string(encodedKeyword) + "/" + std::to_string(pageNumber + 1) + "\"";
    result.nextPage = page.find(nextLink) != std::string_view::npos;
    return result;
}

std::string DailymotionEmbed(std::string_view siteAddress, std::string_view videoId) {
    return "<iframe frameborder=\"0\" width=\"###W###\" height=\"###H###\" src=\"" +
           std::string(siteAddress) + "/embed/video/" + ReescapeHtmlAttribute(videoId) + "\"></iframe>";
}

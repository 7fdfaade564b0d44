/*
 * Adapts the FC2 video list pages to the candidate-site search. Page addresses are built from the
 * plain keyword, and each page after the first is requested with the previous page as referer.
 * Each body is converted to Shift-JIS before it is parsed. Each candidate is then checked with a
 * request on the second client, and accepted ones get embed HTML built from the static and site
 * addresses.
 */
#include "search/search_fc2video_site.h"

#include "appdata/service_settings.h"
#include "platform/net/http_client.h"
#include "search/search_fc2video_check.h"
#include "search/search_fc2video_page.h"
#include "search/search_keyword.h"
#include "textutil/text_error.h"
#include "textutil/utf8tosjis.h"

Fc2VideoSite::Fc2VideoSite(const VideoSearchContext& context, std::string plainKeyword)
    : CandidateSite(30, {}), services_(context.services), keyword_(std::move(plainKeyword)),
      http2_(context.http2) {}

std::string Fc2VideoSite::pageUrl(int page) const {
    return Fc2VideoListUrl(services_.fc2Video, EncodeSearchKeyword(keyword_), page);
}

void Fc2VideoSite::beforeLaterPage(platform::HttpClient& http1, const std::string& previousUrl) const {
    // Later list pages are requested with the page fetched just before them as referer.
    http1.settings().referer = previousUrl;
}

// A body that does not convert raises TextError. Returning nothing then makes the frame treat the
// page as a failure: it resets IdHTTP1 and ends the search.
std::optional<std::string> Fc2VideoSite::decode(std::string body) const {
    try {
        return Utf8ToSjis(body);
    } catch (const TextError&) {
        return std::nullopt;
    }
}

VideoListPage Fc2VideoSite::parse(const std::string& page, int) const {
    return ParseFc2VideoPage(page, services_.fc2Video);
}

bool Fc2VideoSite::accepts(const VideoCandidate& candidate) const {
    const platform::HttpResponse reply = http2_.get(Fc2VideoCheckUrl(
        services_.fc2Video, services_.fc2VideoReferrer, candidate.videoId, services_.fc2VideoSalt));
    // A failed check request rejects the candidate and re-creates the second client before any
    // further check.
    if (!reply.ok()) {
        http2_.reset();
        return false;
    }
    return !Fc2VideoCheckRefuses(reply.body);
}

std::string Fc2VideoSite::embed(const VideoCandidate& candidate) const {
    return Fc2VideoEmbed(services_.fc2VideoStatic, services_.fc2Video, candidate.videoId, candidate.title);
}

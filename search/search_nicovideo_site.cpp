/*
 * Adapts niconico's search pages to the candidate-site search, using an already encoded keyword
 * and the caller's stop test. Pages are fetched and parsed with the site address. Each candidate
 * is checked by fetching its external player address on the second client, and accepted ones get
 * the player's embed script.
 */
#include "search/search_nicovideo_site.h"

#include "appdata/service_settings.h"
#include "platform/net/http_client.h"
#include "search/search_nicovideo_page.h"

NicovideoSite::NicovideoSite(const VideoSearchContext& context, std::string encodedKeyword)
    : CandidateSite(30, context.stop), address_(context.services.nicovideo),
      player_(context.services.nicovideoPlayer), keyword_(std::move(encodedKeyword)), http2_(context.http2) {}

std::string NicovideoSite::pageUrl(int page) const {
    return NicovideoPageUrl(address_, keyword_, page);
}

VideoListPage NicovideoSite::parse(const std::string& page, int pageNumber) const {
    return ParseNicovideoPage(page, address_, pageNumber);
}

bool NicovideoSite::accepts(const VideoCandidate& candidate) const {
    const platform::HttpResponse reply = http2_.get(NicovideoPlayerUrl(player_, candidate.videoId));
    // A failed request rejects the video and re-creates the second client; otherwise the reply's
    // content decides.
    if (!reply.ok()) {
        http2_.reset();
        return false;
    }
    return NicovideoCheckAccepts(reply.body);
}

std::string NicovideoSite::embed(const VideoCandidate& candidate) const {
    return NicovideoEmbed(player_, candidate.videoId, candidate.watchUrl, candidate.title);
}

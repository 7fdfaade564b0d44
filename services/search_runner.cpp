/*
 * Starts each of the four video searches. The keyword box is prepared, encoded as its site needs
 * and handed to that site's search object. The clients are then reset, and the shared search frame
 * runs with the first client, the stop test and the auto mode.
 */
#include "services/search_runner.h"

#include "platform/http_client.h"
#include "services/search_dailymotion_site.h"
#include "services/search_fc2video_site.h"
#include "services/search_keyword.h"
#include "services/search_nicovideo_site.h"
#include "services/search_youtube_site.h"
#include "textutil/jstrm.h"

namespace {

// Clients as a search starts: IdHTTP1 always, IdHTTP2 for the sites that check their hits.
void RecreateClients(const VideoSearchContext& context, bool both) {
    context.http1.reset();
    if (both)
        context.http2.reset();
}

} // namespace

// A box holding only spacing counts as empty.
bool SearchKeywordMissing(std::string_view keywordBox) {
    return TrimZ(keywordBox).empty();
}

VideoSearchResult SearchYouTube(const VideoSearchContext& context, std::string_view keywordBox,
                                bool withDescription) {
    // The YouTube keyword gets its own encoding, and only the first client is reset because its
    // hits are not checked.
    const YouTubeSite site(context, EncodeYouTubeKeyword(PrepareSearchKeyword(keywordBox)), withDescription);
    RecreateClients(context, false);
    return RunSearchFrame(site, context.http1, context.stop, context.autoMode);
}

VideoSearchResult SearchDailymotion(const VideoSearchContext& context, std::string_view keywordBox) {
    const DailymotionSite site(context, EncodeSearchKeyword(PrepareSearchKeyword(keywordBox)));
    RecreateClients(context, true);
    return RunSearchFrame(site, context.http1, context.stop, context.autoMode);
}

VideoSearchResult SearchFc2Video(const VideoSearchContext& context, std::string_view keywordBox) {
    // The FC2 keyword is passed prepared but not encoded here.
    const Fc2VideoSite site(context, PrepareSearchKeyword(keywordBox));
    RecreateClients(context, true);
    return RunSearchFrame(site, context.http1, context.stop, context.autoMode);
}

VideoSearchResult SearchNicovideo(const VideoSearchContext& context, std::string_view keywordBox) {
    const NicovideoSite site(context, EncodeSearchKeyword(PrepareSearchKeyword(keywordBox)));
    RecreateClients(context, true);
    return RunSearchFrame(site, context.http1, context.stop, context.autoMode);
}

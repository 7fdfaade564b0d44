/*
 * Runs one of the four video searches. Each keyword is prepared and encoded in its site's form,
 * the site object is built, the HTTP clients are re-created and the shared paging frame runs with
 * the caller's stop test. For the length of the search both clients use the caller's waiting hook,
 * and their earlier hooks are put back when the search ends, including when it ends by an
 * exception.
 */
#include "search/search_runner.h"

#include "platform/net/http_client.h"
#include "search/search_dailymotion_site.h"
#include "search/search_fc2video_site.h"
#include "search/search_keyword.h"
#include "search/search_nicovideo_site.h"
#include "search/search_youtube_site.h"
#include "textutil/jstrm.h"

namespace {

// The caller's wait test runs while the search's requests wait; a stop gives the request up. The
// clients' own hooks come back afterwards.
class StopWhileWaiting {
  public:
    explicit StopWhileWaiting(const VideoSearchContext& context)
        : context_(context), before1_(context.http1.waitHook()), before2_(context.http2.waitHook()) {
        context_.http1.setWaitHook(context_.whileWaiting);
        context_.http2.setWaitHook(context_.whileWaiting);
    }
    ~StopWhileWaiting() {
        context_.http1.setWaitHook(before1_);
        context_.http2.setWaitHook(before2_);
    }
    StopWhileWaiting(const StopWhileWaiting&) = delete;
    StopWhileWaiting& operator=(const StopWhileWaiting&) = delete;

  private:
    const VideoSearchContext& context_;
    const platform::HttpClient::WaitHook before1_;
    const platform::HttpClient::WaitHook before2_;
};

// Re-creates the clients as a search starts (IdHTTP2 too where asked) and runs the frame.
VideoSearchResult Run(const VideoSearchContext& context, const SearchSite& site, bool bothClients) {
    // Only the YouTube search passes false and leaves IdHTTP2 as it was; the other three re-create
    // it as well.
    context.http1.reset();
    if (bothClients)
        context.http2.reset();
    const StopWhileWaiting waiting(context);
    // autoMode is passed as the quiet flag, so an automatic search reports no access error.
    return RunSearchFrame(site, context.http1, context.stop, context.autoMode);
}

} // namespace

bool SearchKeywordMissing(std::string_view keywordBox) {
    // This is the same TrimZ that PrepareSearchKeyword applies first, so a keyword that passes
    // here is not empty after preparation.
    return TrimZ(keywordBox).empty();
}

VideoSearchResult SearchYouTube(const VideoSearchContext& context, std::string_view keywordBox,
                                bool withDescription) {
    // YouTube's form turns blanks into "+" before percent-encoding.
    return Run(context,
               YouTubeSite(context, EncodeYouTubeKeyword(PrepareSearchKeyword(keywordBox)), withDescription),
               false);
}

VideoSearchResult SearchDailymotion(const VideoSearchContext& context, std::string_view keywordBox) {
    return Run(context, DailymotionSite(context, EncodeSearchKeyword(PrepareSearchKeyword(keywordBox))),
               true);
}

VideoSearchResult SearchFc2Video(const VideoSearchContext& context, std::string_view keywordBox) {
    // FC2 gets the prepared keyword unencoded, because Fc2VideoSite encodes it for every page
    // address.
    return Run(context, Fc2VideoSite(context, PrepareSearchKeyword(keywordBox)), true);
}

VideoSearchResult SearchNicovideo(const VideoSearchContext& context, std::string_view keywordBox) {
    return Run(context, NicovideoSite(context, EncodeSearchKeyword(PrepareSearchKeyword(keywordBox))), true);
}

/*
 * Runs SearchNicovideo against a local fake that serves search pages, a per-video check at
 * /thumb_watch and a player address; serve points both service addresses at it. The tests cover
 * which videos become hits, that repeats are checked only once, the thirty-hit cap, how a failed
 * first page is reported with and without automatic mode, and an empty result.
 */
#include "search_fixture.h"

#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "search/search_nicovideo_page.h"
#include "tests/fakes/video_nicovideo_fake.h"

namespace {

class SearchNicovideoRun : public SearchFixture {
  protected:
    void serve(std::vector<std::vector<fakes::FakeVideo>> pages) {
        fake = std::make_unique<fakes::NicovideoFake>(server, std::move(pages));
        services.nicovideo = fake->address();
        services.nicovideoPlayer = fake->playerAddress();
    }
    VideoSearchResult search() { return SearchNicovideo(context(), kCatDogKeyword); }

    std::unique_ptr<fakes::NicovideoFake> fake;
};

} // namespace

// sm2 is refused and sm3's check fails, so sm1, sm4 and sm5 become hits in page order. sm4 keeps
// its place from page 1 although page 2 lists it again after sm5.
TEST_F(SearchNicovideoRun, ListsVideosWhoseCheckShowsAMovieTypeOverTwoPages) {
    auto first = Videos(1, 4, "sm");
    first[0].title = kCatUtf8 + " clip";
    first[0].description = "a\r\nb";
    first[1].refused = true;
    first[2].checkFails = true;
    auto second = Videos(5, 1, "sm");
    second.push_back(first[3]);
    serve({first, second});
    const VideoSearchResult result = search();

    const auto searches = fake->searchRequests();
    ASSERT_EQ(searches.size(), 2u);
    // Page 1 carries the track parameter. Page 2 adds "page=2", "sort=n" and "order=d", and sends
    // no Referer.
    EXPECT_EQ(searches[0].target, "/search/" + kCatDogEncoded + "?track=nicouni_search_keyword");
    EXPECT_EQ(searches[1].target, "/search/" + kCatDogEncoded + "?page=2&sort=n&order=d");
    EXPECT_FALSE(searches[1].hasHeader("Referer"));

    // sm4 comes again on page 2 and is not checked twice.
    const auto checks = fake->checkRequests();
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_EQ(checks[0].target, "/thumb_watch/sm1");
    EXPECT_EQ(checks[4].target, "/thumb_watch/sm5");

    EXPECT_TRUE(result.message.isEmpty());
    ASSERT_EQ(result.hits.size(), 3u);
    const std::string watch = fake->address() + "/watch/sm1";
    // The embed is built from the player address, the id, the watch address and the Shift-JIS
    // title, and the description "a\r\nb" becomes "ab".
    EXPECT_EQ(result.hits[0], kCatSjis + " clip\t" +
                                  NicovideoEmbed(fake->playerAddress(), "sm1", watch, kCatSjis + " clip") +
                                  "\t\t" + watch + "\t\tab");
    EXPECT_EQ(MovieHitField(result.hits[1], 4), fake->address() + "/watch/sm4");
    EXPECT_EQ(MovieHitField(result.hits[2], 4), fake->address() + "/watch/sm5");
}

// Page 1 holds 35 videos; the cap of 30 is reached after thirty checks, so page 2 is never
// requested.
TEST_F(SearchNicovideoRun, StopsAtThirtyHits) {
    serve({Videos(1, 35, "sm"), Videos(36, 1, "sm")});
    EXPECT_EQ(search().hits.size(), 30u);
    EXPECT_EQ(fake->checkRequests().size(), 30u);
    EXPECT_EQ(fake->searchRequests().size(), 1u);
}

// A 502 on page 1 ends the search before any check and gives the access error. In automatic mode
// the same failure gives no message.
TEST_F(SearchNicovideoRun, FailedFirstPageShowsTheMessageUnlessAutomatic) {
    serve({Videos(1, 1, "sm")});
    fake->replyAt(1, fakes::Reply::Status(502, "bad gateway"));
    VideoSearchResult result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.message, kHttpAccessErrorMessage);
    EXPECT_TRUE(fake->checkRequests().empty());

    autoMode = true;
    EXPECT_TRUE(search().message.isEmpty());
}

TEST_F(SearchNicovideoRun, EmptyResultGivesNoHitAndNoMessage) {
    // One page with no videos.
    serve({{}});
    const VideoSearchResult result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_TRUE(result.message.isEmpty());
}

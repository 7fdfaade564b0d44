/*
 * Drives the YouTube video search end to end against a fake feed server, which it pages through
 * fifty entries per request. The fixture's serve() builds the fake from a list of pages and points
 * the feed, player and mobile addresses at it, so serve() must run before search(). Tests then
 * script single replies with replyAt and read back the recorded feed requests. Hits are
 * tab-separated lines whose fields MovieHitField reads by a 1-based index: title, embed, an empty
 * field, watch address, mobile address and description.
 */
#include "search_fixture.h"

#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "search/search_youtube_feed.h"
#include "tests/fakes/video_youtube_fake.h"

namespace {

class SearchYouTubeRun : public SearchFixture {
  protected:
    // Each call replaces the fake, so replies scripted on the previous fake are dropped.
    void serve(std::vector<std::vector<fakes::FakeVideo>> pages) {
        fake = std::make_unique<fakes::YouTubeFake>(server, std::move(pages));
        services.youtubeFeed = fake->feedAddress();
        services.youtubePlayer = fake->playerAddress();
        services.youtubeMobile = fake->mobileAddress();
    }
    // Searches the fixed keyword with the fixture's context, whose autoMode and stopAfter the
    // tests set beforehand.
    VideoSearchResult search(bool withDescription = true) {
        return SearchYouTube(context(), kCatDogKeyword, withDescription);
    }

    std::unique_ptr<fakes::YouTubeFake> fake;
};

} // namespace

TEST_F(SearchYouTubeRun, AsksFiftyAtATimeAndStopsAtAPageWithoutEntries) {
    auto first = Videos(1, 2);
    first[0].title = kCatUtf8 + " & friends";
    first[0].description = "line one\r\nline two";
    // Two pages hold three videos, and the third request finds no entries, which ends the loop; a
    // page shorter than fifty does not stop it by itself.
    serve({first, Videos(3, 1)});
    const VideoSearchResult result = search();

    const auto requests = fake->feedRequests();
    ASSERT_EQ(requests.size(), 3u);
    // The start index steps by fifty: 1, 51, 101. The keyword is percent-encoded, and its plus
    // sign is sent as %2B.
    EXPECT_EQ(requests[0].target,
              "/feeds/api/videos?vq=%E7%8C%AB%2Bdog&orderby=relevance&max-results=50&start-index=1");
    EXPECT_EQ(requests[1].query, "vq=%E7%8C%AB%2Bdog&orderby=relevance&max-results=50&start-index=51");
    EXPECT_EQ(requests[2].query, "vq=%E7%8C%AB%2Bdog&orderby=relevance&max-results=50&start-index=101");
    EXPECT_EQ(requests[0].header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");

    EXPECT_TRUE(result.message.isEmpty());
    ASSERT_EQ(result.hits.size(), 3u);
    // The title is converted from UTF-8 to Shift-JIS, and the description loses its CR LF.
    EXPECT_EQ(result.hits[0], kCatSjis + " & friends\t" + YouTubeEmbed(fake->playerAddress(), "v1") + "\t\t" +
                                  fake->playerAddress() + "/watch?v=v1\t" + fake->mobileAddress() +
                                  "/watch?gl=JP&warned=True&client=mv-google&hl=ja&v=v1\tline oneline two");
    EXPECT_EQ(MovieHitField(result.hits[2], 1), "clip 3");
}

TEST_F(SearchYouTubeRun, FullFirstPageGivesFiftyHitsAndNoSecondRequest) {
    // Sixty entries on one page still give only fifty hits, and no second page is fetched.
    serve({Videos(1, 60)});
    const VideoSearchResult result = search();
    EXPECT_EQ(result.hits.size(), 50u);
    EXPECT_EQ(fake->feedRequests().size(), 1u);
}

TEST_F(SearchYouTubeRun, WithoutDescriptionsFieldSixStaysEmpty) {
    serve({Videos(1, 1)});
    const VideoSearchResult result = search(false);
    ASSERT_EQ(result.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(result.hits[0], 6), "");
}

TEST_F(SearchYouTubeRun, FailedFirstPageShowsTheMessageUnlessAutomatic) {
    serve({Videos(1, 1)});
    fake->replyAt(1, fakes::Reply::Status(503, "busy"));
    VideoSearchResult result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.message, kHttpAccessErrorMessage);

    // In automatic mode the same failure gives no hits and no message.
    autoMode = true;
    result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_TRUE(result.message.isEmpty());
}

TEST_F(SearchYouTubeRun, FeedThatIsNotXmlEndsLikeAFailedRequest) {
    serve({Videos(1, 2)});
    fake->replyAt(1, fakes::Reply::Page("<html><body>Service Unavailable", "UTF-8"));
    VideoSearchResult result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.message, kHttpAccessErrorMessage);

    // Page one is valid XML with one entry; page two breaks off inside an entry, which adds no hit
    // and no message.
    fake->replyAt(1, fakes::Reply::Page("<?xml version='1.0'?><feed><entry><title>t</title></entry></feed>"));
    fake->replyAt(2, fakes::Reply::Page("<feed><entry>", "UTF-8"));
    result = search();
    EXPECT_EQ(result.hits.size(), 1u);
    EXPECT_TRUE(result.message.isEmpty());
}

TEST_F(SearchYouTubeRun, FailedLaterPageKeepsTheHitsSilently) {
    serve({Videos(1, 2), Videos(3, 2)});
    // The connection for the second page is dropped, and the two hits from page one are kept.
    fake->replyAt(2, fakes::Reply::Dropped());
    const VideoSearchResult result = search();
    EXPECT_EQ(result.hits.size(), 2u);
    EXPECT_TRUE(result.message.isEmpty());
}

TEST_F(SearchYouTubeRun, StopInsideAnEntryKeepsThatEntryAndEndsAfterTheNextFetch) {
    serve({Videos(1, 2), Videos(3, 2), Videos(5, 2)});
    // Tests before the stop: the page test, the feed's five leading children, the first entry, and that
    // entry's id, published, category, title and content; its links are never read.
    stopAfter = 12;
    const VideoSearchResult result = search();
    // The page loop fetches the next page before it tests the stop again.
    EXPECT_EQ(fake->feedRequests().size(), 2u);
    ASSERT_EQ(result.hits.size(), 1u);
    EXPECT_EQ(MovieHitField(result.hits[0], 1), "clip 1");
    EXPECT_EQ(MovieHitField(result.hits[0], 4), "");
    EXPECT_EQ(MovieHitField(result.hits[0], 6), "about 1");
}

TEST_F(SearchYouTubeRun, StopBeforeTheFirstPageIsReadGivesNoHit) {
    serve({Videos(1, 2)});
    // With no stop test allowed, the first page is still fetched but none of it is read.
    stopAfter = 0;
    const VideoSearchResult result = search();
    EXPECT_EQ(fake->feedRequests().size(), 1u);
    EXPECT_TRUE(result.hits.empty());
    EXPECT_TRUE(result.message.isEmpty());
}

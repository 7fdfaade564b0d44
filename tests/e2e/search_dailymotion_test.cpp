/*
 * Runs SearchDailymotion against a local fake site over real HTTP. The tests check the page
 * addresses it asks for, the tab-separated hits it builds, its fifty-hit cap, how failed pages end
 * it and where it tests for stop. serve installs the fake and points the service address at it; it
 * must run before search.
 */
#include "search_fixture.h"

#include "search/search_dailymotion_page.h"
#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "tests/fakes/video_dailymotion_fake.h"

namespace {

class SearchDailymotionRun : public SearchFixture {
  protected:
    void serve(std::vector<std::vector<fakes::FakeVideo>> pages) {
        fake = std::make_unique<fakes::DailymotionFake>(server, std::move(pages));
        services.dailymotion = fake->address();
    }
    VideoSearchResult search(const std::string& keyword = kCatDogKeyword) {
        return SearchDailymotion(context(), keyword);
    }

    std::unique_ptr<fakes::DailymotionFake> fake;
};

} // namespace

// Page 3 repeats x2 from page 1, so four distinct videos give four hits. The first hit's title
// loses its "?" and arrives in Shift-JIS, and the description loses its line break: "one\r\ntwo"
// becomes "onetwo".
TEST_F(SearchDailymotionRun, FollowsThreePagesAndListsEachVideoOnce) {
    auto first = Videos(1, 2, "x");
    first[0].title = kCatUtf8 + " clip?";
    first[0].description = "one\r\ntwo";
    auto third = Videos(4, 1, "x");
    third.push_back(first[1]);
    serve({first, Videos(3, 1, "x"), third});
    const VideoSearchResult result = search();

    const auto requests = fake->searchRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/jp/relevance/search/" + kCatDogEncoded + "/1");
    EXPECT_EQ(requests[1].target, "/jp/relevance/search/" + kCatDogEncoded + "/2");
    EXPECT_EQ(requests[2].target, "/jp/relevance/search/" + kCatDogEncoded + "/3");
    EXPECT_FALSE(requests[1].hasHeader("Referer"));

    EXPECT_TRUE(result.message.isEmpty());
    ASSERT_EQ(result.hits.size(), 4u);
    EXPECT_EQ(result.hits[0], kCatSjis + " clip\t" + DailymotionEmbed(fake->address(), "x1") + "\t\t" +
                                  fake->address() + "/video/x1_clip-of-the-day\t\tonetwo");
    EXPECT_EQ(MovieHitField(result.hits[1], 4), fake->address() + "/video/x2_clip-of-the-day");
    EXPECT_EQ(MovieHitField(result.hits[2], 1), "clip 3");
    EXPECT_EQ(MovieHitField(result.hits[3], 1), "clip 4");
}

// Leading and trailing blanks are dropped, and the inner blank travels as "+". With no videos
// served, one request is made and there are no hits and no message.
TEST_F(SearchDailymotionRun, BlanksInTheKeywordTravelAsPlus) {
    serve({});
    const VideoSearchResult result = search("  cat dog ");
    ASSERT_EQ(fake->searchRequests().size(), 1u);
    EXPECT_EQ(fake->searchRequests()[0].target, "/jp/relevance/search/cat+dog/1");
    EXPECT_TRUE(result.hits.empty());
    EXPECT_TRUE(result.message.isEmpty());
}

// Page 1 alone holds 55 videos, so the cap of 50 is reached there and page 2 is never requested.
TEST_F(SearchDailymotionRun, StopsAtFiftyHits) {
    serve({Videos(1, 55, "x"), Videos(56, 1, "x")});
    EXPECT_EQ(search().hits.size(), 50u);
    EXPECT_EQ(fake->searchRequests().size(), 1u);
}

// A failing page 2 keeps page 1's two hits and shows no message. Once page 1 fails as well, there
// are no hits and the message is the access error.
TEST_F(SearchDailymotionRun, FailedPagesEndTheSearchAsTheFrameSays) {
    serve({Videos(1, 2, "x"), Videos(3, 2, "x")});
    fake->replyAt(2, fakes::Reply::Status(500, "oops"));
    VideoSearchResult result = search();
    EXPECT_EQ(result.hits.size(), 2u);
    EXPECT_TRUE(result.message.isEmpty());

    fake->replyAt(1, fakes::Reply::Status(404, "gone"));
    result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.message, kHttpAccessErrorMessage);
}

// The stop test answers true on its fourth call, before the third item, so only two of page 1's
// five videos are kept.
TEST_F(SearchDailymotionRun, StopIsSeenBeforeEachItem) {
    serve({Videos(1, 5, "x"), Videos(6, 1, "x")});
    stopAfter = 3; // the page test and two items
    const VideoSearchResult result = search();
    EXPECT_EQ(result.hits.size(), 2u);
    EXPECT_EQ(fake->searchRequests().size(), 2u);
}

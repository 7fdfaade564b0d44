/*
 * Runs SearchFc2Video against a local fake that serves list pages, a per-video check and a static
 * address. serve points all three service addresses at the fake, and the fixture's salt feeds the
 * check's signature. The tests pin the list and check addresses, the referrer chain, which videos
 * become hits, the thirty-hit cap, how pages that fail or are not UTF-8 end the search, and where
 * stop is tested.
 */
#include "search_fixture.h"

#include "search/search_fc2video_check.h"
#include "search/search_fc2video_page.h"
#include "search/search_messages.h"
#include "search/search_movie_hit.h"
#include "tests/fakes/video_fc2video_fake.h"

namespace {

class SearchFc2VideoRun : public SearchFixture {
  protected:
    void serve(std::vector<std::vector<fakes::FakeVideo>> pages) {
        fake = std::make_unique<fakes::Fc2VideoFake>(server, std::move(pages));
        services.fc2Video = fake->address();
        services.fc2VideoStatic = fake->staticAddress();
        services.fc2VideoReferrer = "http://www.portal.localhost/";
    }
    VideoSearchResult search(const std::string& keyword = kCatDogKeyword) {
        return SearchFc2Video(context(), keyword);
    }

    std::unique_ptr<fakes::Fc2VideoFake> fake;
};

} // namespace

// Page 1 has five videos. Video 2 is members-only and is never checked, video 3 is refused, and
// video 4's check fails. That leaves videos 1 and 5, plus video 6 from page 2: three hits from
// five checks.
TEST_F(SearchFc2VideoRun, ListsOpenVideosThatTheCheckAcceptsOverTwoPages) {
    auto first = Videos(1, 5, "2014010");
    first[0].title = kCatUtf8 + " clip";
    first[0].description = "line one\nline two";
    first[1].membersOnly = true;
    first[2].refused = true;
    first[3].checkFails = true;
    serve({first, Videos(6, 1, "2014010")});
    const VideoSearchResult result = search();

    const auto lists = fake->listRequests();
    ASSERT_EQ(lists.size(), 2u);
    // The first list request has no Referer and carries the "sub" parameter. Page 2 uses "page=2"
    // with empty sort and order, and refers back to page 1's address.
    EXPECT_EQ(lists[0].target,
              "/list.php?sobj_keyword=" + kCatDogEncoded + "&m=scont&sub=%E6%A4%9C%E7%B4%A2");
    EXPECT_FALSE(lists[0].hasHeader("Referer"));
    EXPECT_EQ(lists[1].target, "/list.php?page=2&sobj_keyword=" + kCatDogEncoded + "&m=scont&sort=&order=");
    EXPECT_EQ(lists[1].header("Referer").rfind(fake->address() + "/list.php?sobj_keyword=", 0), 0u);

    // The members-only video is dropped without a check.
    const auto checks = fake->checkRequests();
    ASSERT_EQ(checks.size(), 5u);
    // The check address carries the video id twice. It also carries the referrer setting
    // percent-encoded as href, and a signature computed from the id and the fixture's salt
    // "0123456789abcdef".
    EXPECT_EQ(checks[0].target, "/ginfo.php?v=20140101&lang=jp&tk=&fversion=WIN%2011%2C9%2C900%2C117"
                                "&href=http%3A%2F%2Fwww.portal.localhost%2F&from=null&playlistid=null&mimi=" +
                                    Fc2VideoSignature("20140101", "0123456789abcdef") +
                                    "&playid=null&otag=1&upid=20140101");

    EXPECT_TRUE(result.message.isEmpty());
    ASSERT_EQ(result.hits.size(), 3u);
    // The embed is built from the static address, the site address, the id and the Shift-JIS
    // title. The description "line one\nline two" loses its break.
    EXPECT_EQ(result.hits[0],
              kCatSjis + " clip\t" +
                  Fc2VideoEmbed(fake->staticAddress(), fake->address(), "20140101", kCatSjis + " clip") +
                  "\t\t" + fake->address() + "/content/20140101/\t\tline oneline two");
    EXPECT_EQ(MovieHitField(result.hits[1], 1), "clip 5");
    EXPECT_EQ(MovieHitField(result.hits[2], 1), "clip 6");
}

// The fake server hands over header values percent-decoded, so the exact check is on page 3, whose
// referrer (the address of page 2) has no escapes with a plain keyword.
TEST_F(SearchFc2VideoRun, LaterPagesCarryThePreviousAddressAsReferrer) {
    serve({Videos(1, 1, "id"), Videos(2, 1, "id"), Videos(3, 1, "id")});
    search("cat dog");
    const auto lists = fake->listRequests();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(
        lists[1].header("Referer").rfind(fake->address() + "/list.php?sobj_keyword=cat+dog&m=scont&sub=", 0),
        0u);
    EXPECT_EQ(lists[2].header("Referer"),
              fake->address() + "/list.php?page=2&sobj_keyword=cat+dog&m=scont&sort=&order=");
}

// Page 1 holds 32 videos; thirty checks reach the cap, so the last two are never checked and page
// 2 is never requested.
TEST_F(SearchFc2VideoRun, StopsAtThirtyHits) {
    serve({Videos(1, 32, "id"), Videos(40, 1, "id")});
    EXPECT_EQ(search().hits.size(), 30u);
    EXPECT_EQ(fake->checkRequests().size(), 30u);
    EXPECT_EQ(fake->listRequests().size(), 1u);
}

// Bytes that are not valid UTF-8 under a UTF-8 charset count as a failed request. On page 2 this
// keeps page 1's one hit with no message; on page 1 it gives no hits and the access error.
TEST_F(SearchFc2VideoRun, PageThatIsNotUtf8EndsLikeAFailedRequest) {
    serve({Videos(1, 1, "id"), Videos(2, 1, "id")});
    fake->replyAt(2, fakes::Reply::Page("<div class=\"video_list_renew clearfix\">\n\x80\x80", "UTF-8"));
    VideoSearchResult result = search();
    EXPECT_EQ(result.hits.size(), 1u);
    EXPECT_TRUE(result.message.isEmpty());

    fake->replyAt(1, fakes::Reply::Page("\xFF\xFE broken", "UTF-8"));
    result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.message, kHttpAccessErrorMessage);
}

TEST_F(SearchFc2VideoRun, EmptyResultGivesNoHitAndNoMessage) {
    // One page with no videos.
    serve({{}});
    const VideoSearchResult result = search();
    EXPECT_TRUE(result.hits.empty());
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(fake->checkRequests().empty());
}

// Stop is not tested per item, so all three videos on page 1 are listed even though the next test
// stops the search.
TEST_F(SearchFc2VideoRun, StopIsSeenOnlyBetweenPages) {
    serve({Videos(1, 3, "id"), Videos(4, 1, "id")});
    stopAfter = 1; // the test before page 1 passes, the one before page 2 stops
    const VideoSearchResult result = search();
    EXPECT_EQ(result.hits.size(), 3u);
    EXPECT_EQ(fake->listRequests().size(), 2u);
}

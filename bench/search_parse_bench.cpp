// Times the readers of the four video sites on one full result page each: a feed page of 50 entries
// and HTML pages of 30 items with the padding markup real pages carry. Target: under 5 ms a page. The
// YouTube reader is also set beside a document-tree parse of its feed.
#include "search/search_dailymotion_page.h"
#include "search/search_fc2video_page.h"
#include "search/search_nicovideo_page.h"
#include "search/search_youtube_feed.h"

#include <QDomDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kTargetMs = 5.0;
// The UTF-8 title goes into the feed and the Dailymotion and Nicovideo pages; its Shift-JIS form
// goes only into the FC2 page.
const std::string kTitle = "\xE7\x8C\xAB\xE3\x81\xA8\xE7\x8A\xAC clip"; // UTF-8
const std::string kTitleSjis = "\x94\x4C\x82\xC6\x8C\xA2 clip";         // the same in Shift-JIS
// Padding put around the items so the readers have to scan past large stretches of markup; a
// Dailymotion item carries two of these, so its 30 items alone add 90000 bytes.
const std::string kPadding(1500, ' ');

// Fifty entries, the count main expects from the reader; each alternate link carries an escaped
// ampersand and each entry ends in 1500 bytes of description.
std::string YouTubeFeed() {
    std::string feed = "<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom' "
                       "xmlns:media='http://search.yahoo.com/mrss/'><title>videos</title>\n";
    for (int i = 0; i < 50; ++i) {
        const std::string id = "vid" + std::to_string(i);
        feed += "<entry><id>http://feed/" + id + "</id><title type='text'>" + kTitle +
                "</title><content type='text'>" + kTitle + " " + kTitle +
                "\nsecond line</content><link rel='alternate' href='http://player/watch?v=" + id +
                "&amp;feature=youtube_gdata'/><link rel='self' href='http://feed/" + id +
                "'/><media:group><media:description>" + kPadding +
                "</media:description></media:group></entry>\n";
    }
    return feed + "</feed>";
}

std::string DailymotionPage() {
    std::string page = "<html><body>" + kPadding;
    for (int i = 0; i < 30; ++i) {
        page += "<div>" + kPadding + "<span class=\"badge badge-duration\">1:00</span><a href=\"/video/x" +
                std::to_string(i) + "_clip\" title=\"" + kTitle + "\"></a>" + kPadding +
                "<div class=\"description foreground2 mrg-btm-sm\">" + kTitle + "</div></div>\n";
    }
    return page + "<a href=\"/jp/relevance/search/cat/2\">2</a></body></html>";
}

// Unlike the other pages this one uses the Shift-JIS title and puts each piece on its own line,
// with an end-marker comment after every item.
std::string Fc2VideoPage() {
    std::string page = "<html>\n<body>\n" + kPadding + "\n";
    for (int i = 0; i < 30; ++i) {
        page += "<div class=\"video_list_renew clearfix\">\n<a href=\"http://fc2/content/2014" +
                std::to_string(i) + "/\" title=\"" + kTitleSjis + "\">\n" + kPadding +
                "\n<li class=\"member_icon\">all</li>\n"
                "<p class=\"comments\">" +
                kTitleSjis + "<br>\nmore</p>\n</div>\n<!--/video_list_renew-->\n";
    }
    return page + "<a href=\"?page=2\">&gt;</a>\n</body>\n</html>\n";
}

std::string NicovideoPage() {
    std::string page = "<html><body>" + kPadding;
    for (int i = 0; i < 30; ++i) {
        page += "<li><div class=\"itemThumb\"><a href=\"/watch/sm" + std::to_string(i) +
                "?ref=x\"><img data-original=\"http://tn/" + std::to_string(i) + "\"></a></div>" + kPadding +
                "<p class=\"itemTitle\"><a title=\"" + kTitle + "\">t</a></p><span class=\"itemComment\">" +
                kTitle + "</span></li>\n";
    }
    return page + "<a href=\"?page=2&amp;sort=n\">next</a></body></html>";
}

// The count goes out through found, so the returned time covers the parse call alone.
double Milliseconds(const std::function<std::size_t()>& parse, std::size_t& found) {
    const auto start = std::chrono::steady_clock::now();
    found = parse();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the vector by value and only partly orders it; with an odd count such as 51, index 25 is
// the exact middle, and with an even count it is the upper of the two middle values.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// The YouTube reader beside a document-tree parse of the same feed and nothing more (no walk over the
// tree, no hits), in alternate rounds: the ratio is a floor for what the reader saves over one built on
// the tree. Target: at least 5x.
void CompareWithDocumentTree(const std::string& feed, const std::function<std::size_t()>& read) {
    const QByteArray bytes = QByteArray::fromStdString(feed);
    std::vector<double> ratios;
    std::vector<double> readMs;
    std::vector<double> treeMs;
    // Reader and tree parse alternate within each round so a change in machine speed hits both
    // alike, and the ratio is taken per round before the median: a tree parse of 2.0 ms over a
    // reader time of 0.25 ms gives 8.
    for (int i = 0; i < 51; ++i) {
        std::size_t found = 0;
        readMs.push_back(Milliseconds(read, found));
        treeMs.push_back(Milliseconds(
            [&bytes] {
                QDomDocument document;
                // Only whether setContent succeeded comes back; the count is not checked here.
                return document.setContent(bytes) ? std::size_t{1} : std::size_t{0};
            },
            found));
        ratios.push_back(treeMs.back() / readMs.back());
    }
    const double ratio = Median(ratios);
    std::printf("youtube reader %.3f ms, document-tree parse alone %.3f ms: x%.2f, target x5: %s\n",
                Median(readMs), Median(treeMs), ratio, ratio >= 5 ? "met" : "MISSED");
}

// Median milliseconds of one call over a number of rounds; `items` must come out of each call.
bool Time(const char* name, std::size_t pageBytes, std::size_t items,
          const std::function<std::size_t()>& parse) {
    std::vector<double> rounds;
    // A round whose count differs stops the timing at once, so a reader that misparses never
    // prints a time.
    for (int i = 0; i < 51; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::size_t found = parse();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (found != items) {
            std::printf("%-12s read %zu items instead of %zu\n", name, found, items);
            return false;
        }
        rounds.push_back(took.count());
    }
    // Of 51 rounds, index 25 after nth_element has 25 times no larger before it: the median.
    std::nth_element(rounds.begin(), rounds.begin() + 25, rounds.end());
    const double median = rounds[25];
    std::printf("%-12s %7zu bytes %3zu items  %.3f ms  %s\n", name, pageBytes, items, median,
                median < kTargetMs ? "ok" : "OVER TARGET");
    // Meeting the target is judged on the median, so a few slow rounds do not fail a reader.
    return median < kTargetMs;
}

} // namespace

int main() {
    const std::string feed = YouTubeFeed();
    const std::string dailymotion = DailymotionPage();
    const std::string fc2 = Fc2VideoPage();
    const std::string nico = NicovideoPage();
    const YouTubeAddresses addresses{"http://feed", "http://player", "http://mobile"};
    // The same call is timed alone and then set beside the tree parse, so both figures measure one
    // thing.
    const auto readFeed = [&] {
        return ParseYouTubeFeed(feed, addresses, true, 50, [] { return false; }).hits.size();
    };
    bool ok = Time("youtube", feed.size(), 50, readFeed);
    // With &= every reader still runs and prints after an earlier one fails.
    ok &= Time("dailymotion", dailymotion.size(), 30,
               [&] { return ParseDailymotionPage(dailymotion, "http://dm", "cat", 1).items.size(); });
    ok &= Time("fc2video", fc2.size(), 30, [&] { return ParseFc2VideoPage(fc2, "http://fc2").items.size(); });
    ok &= Time("nicovideo", nico.size(), 30,
               [&] { return ParseNicovideoPage(nico, "http://nico", 1).items.size(); });
    // The tree comparison only prints; the exit status rests on the four readers' targets.
    CompareWithDocumentTree(feed, readFeed);
    return ok ? 0 : 1;
}

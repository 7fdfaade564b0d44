// Time of one browser cycle (WaitNavigate + GetSource + AutoInput + WaitClick, two page loads) against
// the browser fake, beside plain libcurl requests for the same two pages; the settling pauses are
// taken out, so the difference is what the layer adds per page.
#include "mainwindow/browser_routines.h"
#include "platform/clock.h"
#include "tests/fakes/browser_fake.h"

#include <QApplication>

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;
constexpr double kTimeScale = 0.01;
constexpr std::uint32_t kSettleMs = 3000;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void CurlRequest(const std::string& url, const char* postBody) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    if (postBody)
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
}

bool BrowserCycle(TBrowserRoutines& routines, const std::string& page) {
    std::string html;
    if (!routines.WaitNavigate(page) || !routines.GetSource(html))
        return false;
    routines.AutoInput("input", "text", "login_id", "bench");
    return routines.WaitClick("input", "submit", "", "", 1);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Chromium starts its processes during the first page: that one runs at a slower scale.
    platform::SetTimeScaleForTests(kTimeScale * 10);

    fakes::BrowserFake fake;
    const std::string page = fake.url("site.localhost", "/buttons");
    const std::string echo = fake.url("site.localhost", "/echo?b=first");
    TBrowserRoutines routines(nullptr, {});
    routines.ReCreateBrowser(false);
    if (!BrowserCycle(routines, page)) {
        std::fprintf(stderr, "the browser cycle failed\n");
        return 1;
    }
    platform::SetTimeScaleForTests(kTimeScale);
    const double settleMs = platform::RealMs(kSettleMs);

    std::vector<double> layer;
    std::vector<double> plain;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        if (!BrowserCycle(routines, page)) {
            std::fprintf(stderr, "the browser cycle failed\n");
            return 1;
        }
        layer.push_back(MsSince(start) - 2 * settleMs);
        start = Clock::now();
        CurlRequest(page, nullptr);
        CurlRequest(echo, "login_id=bench&pw=");
        plain.push_back(MsSince(start));
    }
    const double layerMs = Median(layer);
    const double plainMs = Median(plain);
    std::printf("browser cycle, two pages, pauses taken out: %.1f ms (median of %d)\n", layerMs, kRounds);
    std::printf("plain libcurl, same two requests:            %.1f ms\n", plainMs);
    std::printf("added by the layer per page:                 %.1f ms (target below 150 ms)\n",
                (layerMs - plainMs) / 2);
    return 0;
}

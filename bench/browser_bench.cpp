// Time the browser layer adds per page: WaitNavigate (settling pause taken out) beside a bare
// QWebEngineView load of the same page, and a plain libcurl GET of it, in the same run against the
// browser fake. Also one page cycle (navigate, read the source, fill in, click the submit) for the
// element routines.
#include "mainwindow/browser_routines.h"
#include "platform/browser/event_wait.h"
#include "platform/clock.h"
#include "tests/fakes/browser_fake.h"

#include <QApplication>
#include <QWebEngineView>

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

void CurlGet(const std::string& url) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
}

bool BareLoad(QWebEngineView& view, const std::string& url) {
    bool finished = false;
    bool ok = false;
    const auto done = QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool result) {
        finished = true;
        ok = result;
    });
    view.load(QUrl(QString::fromStdString(url)));
    platform::browser::RunEventsUntil([&finished] { return finished; }, 60000);
    QObject::disconnect(done);
    return ok;
}

bool PageCycle(TBrowserRoutines& routines, const std::string& page) {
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

int Fail(const char* what) {
    std::fprintf(stderr, "%s failed\n", what);
    return 1;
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
    TBrowserRoutines routines(nullptr, {});
    routines.ReCreateBrowser(false);
    QWebEngineView bare;
    bare.resize(800, 600);
    if (!PageCycle(routines, page))
        return Fail("the page cycle");
    if (!BareLoad(bare, page))
        return Fail("the bare load");
    platform::SetTimeScaleForTests(kTimeScale);
    const double settleMs = platform::RealMs(kSettleMs);

    std::vector<double> layer;
    std::vector<double> viewOnly;
    std::vector<double> plain;
    std::vector<double> cycle;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        if (!routines.WaitNavigate(page))
            return Fail("WaitNavigate");
        layer.push_back(MsSince(start) - settleMs);
        start = Clock::now();
        if (!BareLoad(bare, page))
            return Fail("the bare load");
        viewOnly.push_back(MsSince(start));
        start = Clock::now();
        CurlGet(page);
        plain.push_back(MsSince(start));
        start = Clock::now();
        if (!PageCycle(routines, page))
            return Fail("the page cycle");
        cycle.push_back(MsSince(start) - 2 * settleMs);
    }
    const double layerMs = Median(layer);
    const double bareMs = Median(viewOnly);
    std::printf("WaitNavigate, pause taken out:    %6.1f ms a page (median of %d)\n", layerMs, kRounds);
    std::printf("bare QWebEngineView load:         %6.1f ms a page\n", bareMs);
    std::printf("plain libcurl GET:                %6.1f ms a page\n", Median(plain));
    std::printf("added over the bare load:         %6.1f ms a page, %.2fx the bare load (target at most 2x)\n",
                layerMs - bareMs, layerMs / bareMs);
    std::printf("page cycle (navigate, source, fill in, submit), pauses taken out: %.1f ms\n", Median(cycle));
    return 0;
}

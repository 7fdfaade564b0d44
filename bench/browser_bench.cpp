// Time the browser layer adds per page: WaitNavigate (settling pause taken out) beside a bare
// QWebEngineView load of the same page, and a plain libcurl GET of it, in the same run against the
// browser fake. Also one page cycle (navigate, read the source, fill in, click the submit) for the
// element routines. With the argument "large", a 16 MB page in UTF-8, EUC-JP and Shift_JIS each, once.
#include "browsing/browser_routines.h"
#include "platform/browser/event_wait.h"
#include "platform/clock.h"
#include "tests/fakes/browser_fake.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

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

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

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

// 16 MB of Japanese text with a form at its end.
std::string LargePage(const std::string& charset) {
    std::string page = "<html><head><meta charset=\"" + charset + "\"></head><body>\n";
    const std::string line = "<p>日本語の文章が続きます。かな、カナ、漢字 ABC abc 0123 の行です。</p>\n";
    while (page.size() < 16 * 1024 * 1024)
        page += line;
    page += "<form><input type=\"text\" name=\"last\"></form></body></html>";
    return fakes::FromUtf8(page, charset);
}

void TimeLargePages(fakes::BrowserFake& fake, TBrowserRoutines& routines, QWebEngineView& bare) {
    platform::SetTimeScaleForTests(1);
    const double settleMs = platform::RealMs(kSettleMs);
    for (const std::string charset : {"UTF-8", "EUC-JP", "Shift_JIS"}) {
        const std::string bytes = LargePage(charset);
        fake.server().get("large.localhost", "/page", fakes::Reply::Page(bytes, charset));
        const std::string page = fake.url("large.localhost", "/page");
        auto start = Clock::now();
        const bool shown = routines.WaitNavigate(page);
        const double layerMs = MsSince(start) - settleMs;
        std::string html;
        const bool sourceKept = routines.GetSource(html) && html == bytes;
        start = Clock::now();
        const bool bareShown = BareLoad(bare, page);
        std::printf(
            "%-9s %5.1f MB: WaitNavigate %s in %7.0f ms (source kept: %s), bare load %s in %7.0f ms\n",
            charset.c_str(), static_cast<double>(bytes.size()) / (1024 * 1024), shown ? "ok" : "FAILED",
            layerMs, sourceKept ? "yes" : "NO", bareShown ? "ok" : "FAILED", MsSince(start));
    }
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
    platform::SetTimeScaleForTests(kTimeScale);

    fakes::BrowserFake fake;
    const std::string page = fake.url("site.localhost", "/buttons");
    // Shown, as in the program: Chromium slows the pages of a hidden view down.
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(0, 0, 0, 0);
    panel.resize(800, 600);
    panel.show();
    TBrowserRoutines routines(&panel, {});
    routines.ReCreateBrowser(false);
    QWebEngineView bare;
    bare.resize(800, 600);
    bare.show();
    if (!PageCycle(routines, page))
        return Fail("the page cycle");
    if (!BareLoad(bare, page))
        return Fail("the bare load");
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
    std::printf(
        "added over the bare load:         %6.1f ms a page, %.2fx the bare load (target at most 2x)\n",
        layerMs - bareMs, layerMs / bareMs);
    std::printf("page cycle (navigate, source, fill in, submit), pauses taken out: %.1f ms\n", Median(cycle));
    if (argc > 1 && std::string(argv[1]) == "large")
        TimeLargePages(fake, routines, bare);
    return 0;
}

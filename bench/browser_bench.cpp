// Time the browser layer adds per page, like against like, in alternate rounds of one run against the
// browser fake: the navigate-complete of the routines' browser beside a bare QWebEngineView's commit of
// the same page, and its document-complete beside the bare view's loadFinished; also a plain libcurl GET
// of the page, and one page cycle (navigate, read the source, fill in, click the submit) for the element
// routines. With the argument "large", a 16 MB page in UTF-8, EUC-JP and Shift_JIS each, once.
#include "bench/bare_view.h"
#include "browsing/browser_routines.h"
#include "platform/browser/event_wait.h"
#include "platform/browser/web_browser.h"
#include "platform/clock.h"
#include "tests/fakes/browser_fake.h"

#include <QApplication>
#include <QVBoxLayout>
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
constexpr int kLoadTimeoutMs = 60000;
constexpr double kTarget = 2.0;

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double MsSince(Clock::time_point start) {
    return MsBetween(start, Clock::now());
}

// Milliseconds from the start of a load to its commit and to its end.
struct LoadTimes {
    double committedMs;
    double finishedMs;
};

LoadTimes TimesFrom(Clock::time_point start, const LoadMarks& marks) {
    return {MsBetween(start, marks.committed), MsBetween(start, marks.finished)};
}

// One load of the routines' browser, timed at its own navigate-complete and document-complete, with the
// events run as for the bare view: the wait protocol's settling pause polls with sleeps, which would
// slow the rest of the page down.
bool LayerLoad(TBrowserRoutines& routines, const std::string& url, LoadTimes& times) {
    using platform::browser::WebBrowser;
    WebBrowser* browser = routines.WebBrowser1;
    const quint64 serial = browser->nextLoadSerial();
    LoadMarks marks;
    bool complete = false;
    bool failed = false;
    const auto navigated =
        QObject::connect(browser, &WebBrowser::navigateComplete, [&](quint64 load, const QUrl&) {
            if (load == serial)
                marks.committed = Clock::now();
        });
    const auto finished =
        QObject::connect(browser, &WebBrowser::documentComplete, [&](quint64 load, const QUrl&) {
            if (load != serial)
                return;
            marks.finished = Clock::now();
            complete = true;
        });
    const auto refused = QObject::connect(browser, &WebBrowser::navigateError, [&failed] { failed = true; });
    const auto start = Clock::now();
    browser->navigate(QString::fromStdString(url));
    platform::browser::RunEventsUntil([&] { return complete || failed; }, kLoadTimeoutMs);
    QObject::disconnect(navigated);
    QObject::disconnect(finished);
    QObject::disconnect(refused);
    times = TimesFrom(start, marks);
    return complete;
}

bool BareLoad(BareView& view, const std::string& url, LoadTimes& times) {
    const auto start = Clock::now();
    const LoadMarks marks = view.timedLoad(url);
    times = TimesFrom(start, marks);
    return marks.ok;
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

void TimeLargePages(fakes::BrowserFake& fake, TBrowserRoutines& routines, BareView& bare) {
    for (const std::string charset : {"UTF-8", "EUC-JP", "Shift_JIS"}) {
        const std::string bytes = LargePage(charset);
        fake.server().get("large.localhost", "/page", fakes::Reply::Page(bytes, charset));
        const std::string page = fake.url("large.localhost", "/page");
        LoadTimes layer{};
        LoadTimes alone{};
        const bool shown = LayerLoad(routines, page, layer);
        std::string html;
        const bool sourceKept = routines.GetSource(html) && html == bytes;
        const bool bareShown = BareLoad(bare, page, alone);
        std::printf("%-9s %5.1f MB: layer %s, navigate-complete %6.0f ms, document-complete %6.0f ms (source "
                    "kept: %s); bare view %s, commit %6.0f ms, loadFinished %6.0f ms\n",
                    charset.c_str(), static_cast<double>(bytes.size()) / (1024 * 1024),
                    shown ? "ok" : "FAILED", layer.committedMs, layer.finishedMs, sourceKept ? "yes" : "NO",
                    bareShown ? "ok" : "FAILED", alone.committedMs, alone.finishedMs);
    }
}

void PrintComparison(const char* ours, const std::vector<double>& layer, const char* bare,
                     const std::vector<double>& alone) {
    const double layerMs = Median(layer);
    const double bareMs = Median(alone);
    const double ratio = layerMs / bareMs;
    std::printf("%s %6.1f ms against the bare view's %s %6.1f ms: x%.2f, target at most x%.0f: %s\n", ours,
                layerMs, bare, bareMs, ratio, kTarget, ratio <= kTarget ? "met" : "MISSED");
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
    BareView bare;
    bare.resize(800, 600);
    bare.show();
    LoadTimes layer{};
    LoadTimes alone{};
    if (!PageCycle(routines, page))
        return Fail("the page cycle");
    if (!BareLoad(bare, page, alone))
        return Fail("the bare load");
    const double settleMs = platform::RealMs(kSettleMs);

    std::vector<double> layerCommitted, layerFinished, bareCommitted, bareFinished, plain, cycle;
    for (int round = 0; round < kRounds; ++round) {
        if (!LayerLoad(routines, page, layer))
            return Fail("the layer's load");
        layerCommitted.push_back(layer.committedMs);
        layerFinished.push_back(layer.finishedMs);
        if (!BareLoad(bare, page, alone))
            return Fail("the bare load");
        bareCommitted.push_back(alone.committedMs);
        bareFinished.push_back(alone.finishedMs);
        auto start = Clock::now();
        CurlGet(page);
        plain.push_back(MsSince(start));
        start = Clock::now();
        if (!PageCycle(routines, page))
            return Fail("the page cycle");
        cycle.push_back(MsSince(start) - 2 * settleMs);
    }
    std::printf("medians of %d rounds, each load timed from its start:\n", kRounds);
    PrintComparison("navigate-complete:", layerCommitted, "commit:      ", bareCommitted);
    PrintComparison("document-complete:", layerFinished, "loadFinished:", bareFinished);
    std::printf("plain libcurl GET: %.1f ms a page\n", Median(plain));
    std::printf("page cycle (navigate, source, fill in, submit), pauses taken out: %.1f ms\n", Median(cycle));
    if (argc > 1 && std::string(argv[1]) == "large")
        TimeLargePages(fake, routines, bare);
    return 0;
}

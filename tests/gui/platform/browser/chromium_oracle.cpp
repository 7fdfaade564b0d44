#include "chromium_oracle.h"

#include "browsing/browser_routines.h"
#include "platform/browser/event_wait.h"
#include "platform/browser/web_browser.h"
#include "platform/net/http_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using platform::browser::RunEventsUntil;

const char kHost[] = "forms.localhost";
// A bound on one page or act in real time, far beyond what either takes on a busy machine.
constexpr int kRealMs = 30000;

// The server answers in its own threads; this wakes the test's event loop to look at the log again.
void WakeTheTest() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

fakes::Handler Always(fakes::Reply reply) {
    return [reply](const fakes::RecordedRequest&) { return reply; };
}

OracleRequest Compared(const fakes::RecordedRequest& request) {
    OracleRequest taken{request.method, request.target, request.body, request.header("Content-Type"),
                        request.header("Referer")};
    const std::string mark = "boundary=";
    const std::size_t at = taken.contentType.find(mark);
    if (at == std::string::npos)
        return taken;
    const std::string boundary = taken.contentType.substr(at + mark.size());
    for (std::size_t found = taken.body.find(boundary); found != std::string::npos;
         found = taken.body.find(boundary, found))
        taken.body.replace(found, boundary.size(), "BOUNDARY");
    taken.contentType = taken.contentType.substr(0, at) + mark + "BOUNDARY";
    return taken;
}

// The plain answer names the request, so the page shown tells which request it answered; a long body
// by its size and a digest, which lays out fast.
std::string AnswerText(const fakes::RecordedRequest& request) {
    constexpr std::size_t kShownBody = 4096;
    const OracleRequest compared = Compared(request);
    const std::string body = compared.body.size() <= kShownBody
                                 ? compared.body
                                 : std::to_string(compared.body.size()) + " bytes, digest " +
                                       std::to_string(std::hash<std::string>{}(compared.body));
    return "<html><body>answer to " + compared.method + " " + compared.target + " " + body + "</body></html>";
}

// The walk's matching rule for the element an act takes, and what is done to it: "click", "focus" or
// "fill" (value written).
QString ElementCall(const OracleAct& act, const QString& action, const std::string& value = {}) {
    const QJsonObject arguments{{QStringLiteral("tag"), QString::fromStdString(act.tag)},
                                {QStringLiteral("byClass"), act.kind == OracleAct::Kind::ClickClass},
                                {QStringLiteral("type"), QString::fromStdString(act.type)},
                                {QStringLiteral("name"), QString::fromStdString(act.name)},
                                {QStringLiteral("value"), QString::fromStdString(act.value)},
                                {QStringLiteral("action"), action},
                                {QStringLiteral("newValue"), QString::fromStdString(value)}};
    return QStringLiteral(R"JS((function (a) {
  function read(el, key) {
    var v = el[key];
    if (typeof v === 'string') return v;
    var attribute = el.getAttribute(key);
    return attribute === null ? '' : attribute;
  }
  var list = document.getElementsByTagName(a.tag);
  for (var i = 0; i < list.length; i++) {
    var el = list[i];
    if (a.byClass ? el.className !== a.name
                  : read(el, 'name') !== a.name || (a.type && read(el, 'type') !== a.type) ||
                    (a.value && read(el, 'value') !== a.value))
      continue;
    if (a.action === 'click') el.click();
    else if (a.action === 'focus') el.focus();
    else el.value = a.newValue;
    return true;
  }
  return false;
}))JS") + u'(' +
           QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) + u')';
}

// Runs `script` in `world` of `page` and waits for its answer.
QVariant RunScript(QWebEnginePage& page, const QString& script, quint32 world) {
    auto answer = std::make_shared<std::optional<QVariant>>();
    page.runJavaScript(script, world, [answer](const QVariant& value) { *answer = value; });
    RunEventsUntil([answer] { return answer->has_value(); }, kRealMs);
    return answer->value_or(QVariant());
}

std::string ShownText(QWebEnginePage& page) {
    auto text = std::make_shared<std::optional<QString>>();
    page.toPlainText([text](const QString& plain) { *text = plain; });
    RunEventsUntil([text] { return text->has_value(); }, kRealMs);
    return text->value_or(QString()).toStdString();
}

// Whether the page's document saw the key since the listener went in; a document that came after it
// (the key's submission loaded) counts as seen.
bool KeySeen(QWebEnginePage& page, const QString& key) {
    const QByteArray name = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
    return RunScript(page,
                     QStringLiteral("!window.__oracleKeysSeen || window.__oracleKeysSeen.has(") +
                         QString::fromUtf8(name) + QStringLiteral("[0])"),
                     QWebEngineScript::ApplicationWorld)
        .toBool();
}

// Return pressed in the field the call focuses, once the page holds the keyboard focus and takes keys.
// Chromium drops a key that comes before it is ready for input (seen on a busy machine): Shift, which
// does nothing in a field, is pressed until the page has seen one, and then Return once, so that a key
// that comes late is never pressed twice.
void PressReturn(QWebEngineView& view, QWebEnginePage& page, const QString& focusCall) {
    view.window()->activateWindow();
    view.setFocus();
    RunEventsUntil([&view] { return view.focusProxy() && view.focusProxy()->hasFocus(); }, kRealMs);
    const QDeadlineTimer deadline(kRealMs);
    const QString pageFocused = QStringLiteral("document.hasFocus()");
    while (!RunScript(page, pageFocused, QWebEngineScript::ApplicationWorld).toBool() &&
           !deadline.hasExpired()) {
    }
    RunScript(page,
              QStringLiteral("window.__oracleKeysSeen = new Set(); document.addEventListener('keydown',"
                             " function (e) { window.__oracleKeysSeen.add(e.key); }, true);"),
              QWebEngineScript::ApplicationWorld);
    RunScript(page, focusCall, QWebEngineScript::ApplicationWorld);
    QWidget* keys = view.focusProxy() ? view.focusProxy() : &view;
    while (!KeySeen(page, QStringLiteral("Shift")) && !deadline.hasExpired())
        QTest::keyClick(keys, Qt::Key_Shift);
    QTest::keyClick(keys, Qt::Key_Return);
    while (!KeySeen(page, QStringLiteral("Enter")) && !deadline.hasExpired()) {
    }
}

OracleAct FieldOf(const OracleFill& fill) {
    OracleAct act;
    act.type = fill.type;
    act.name = fill.name;
    return act;
}

// The key's field, focused by its name.
OracleAct EnterField(const OracleAct& act) {
    OracleAct field;
    field.tag = act.tag;
    field.name = act.name;
    return field;
}

// The layer loads the act started that ended: their pages are done, or they failed.
struct LayerLoadEnds {
    explicit LayerLoadEnds(platform::browser::WebBrowser& browser) : armed(browser.nextLoadSerial()) {
        using platform::browser::WebBrowser;
        auto end = [this](quint64 serial) {
            if (serial >= armed)
                ++ended;
        };
        QObject::connect(&browser, &WebBrowser::documentComplete, &guard, end);
        QObject::connect(&browser, &WebBrowser::navigateError, &guard, end);
    }
    quint64 armed;
    int ended = 0;
    QObject guard;
};

} // namespace

void PrintTo(const OracleRow& row, std::ostream* out) {
    *out << row.name;
}

void PrintTo(const OracleRequest& request, std::ostream* out) {
    *out << request.method << ' ' << request.target << " [" << request.contentType << "] referer "
         << request.referer << " body \"" << request.body << '"';
}

ChromiumOracle::ChromiumOracle(const OracleRow& row) : m_row(row) {
    if (row.secure)
        m_secure = std::make_unique<fakes::FakeServer>(std::vector<std::string>{kHost});
    serve(m_server);
    if (m_secure)
        serve(*m_secure);
}

void ChromiumOracle::serve(fakes::FakeServer& server) {
    auto logged = [this](fakes::Handler answer) {
        return [this, answer](const fakes::RecordedRequest& request) {
            {
                std::lock_guard<std::mutex> lock(m_logMutex);
                m_log.push_back(request);
            }
            WakeTheTest();
            return answer(request);
        };
    };
    server.on("*", "*", "/*", logged([](const fakes::RecordedRequest& request) {
                  return fakes::Reply::Page(AnswerText(request));
              }));
    const std::string path = m_row.at.substr(0, m_row.at.find_first_of("?#"));
    server.get(kHost, path, logged(Always(fakes::Reply::Page(ported(m_row.page), m_row.charset))));
    for (const OracleRoute& route : m_row.routes) {
        fakes::Reply reply = route.reply;
        reply.body = ported(reply.body);
        for (auto& header : reply.headers)
            header.second = ported(header.second);
        server.on(route.method, kHost, route.path, logged(Always(reply)));
    }
}

std::string ChromiumOracle::ported(std::string text) const {
    const std::pair<std::string, int> marks[] = {{"{plain}", m_server.port()},
                                                 {"{tls}", m_secure ? m_secure->port() : 0}};
    for (const auto& [mark, port] : marks) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), std::to_string(port));
    }
    return text;
}

std::string ChromiumOracle::pageAddress() const {
    return (m_secure ? *m_secure : m_server).url(kHost, m_row.at);
}

std::vector<OracleRequest> ChromiumOracle::takeLog() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    std::vector<OracleRequest> log;
    for (const fakes::RecordedRequest& request : m_log) {
        // Each browser asks for the site's icon in its own time; no act sends it.
        if (request.path != "/favicon.ico")
            log.push_back(Compared(request));
    }
    m_log.clear();
    return log;
}

OracleOutcome ChromiumOracle::runInChromium() {
    auto profile = std::make_unique<QWebEngineProfile>(); // no storage name: off the record
    auto view = std::make_unique<QWebEngineView>();
    auto page = std::make_unique<QWebEnginePage>(profile.get());
    page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The secure server's authority is the test's own.
    QObject::connect(page.get(), &QWebEnginePage::certificateError,
                     [](QWebEngineCertificateError error) { error.acceptCertificate(); });
    view->setPage(page.get());
    view->resize(800, 600);
    view->show();
    int finished = 0;
    QObject::connect(page.get(), &QWebEnginePage::loadFinished, [&finished] { ++finished; });
    page->load(QUrl(QString::fromStdString(pageAddress())));
    RunEventsUntil([&finished] { return finished > 0; }, kRealMs);
    takeLog();
    for (const OracleFill& fill : m_row.fills)
        RunScript(*page, ElementCall(FieldOf(fill), QStringLiteral("fill"), fill.value),
                  QWebEngineScript::ApplicationWorld);
    const int before = finished;
    switch (m_row.act.kind) {
    case OracleAct::Kind::Click:
    case OracleAct::Kind::ClickClass:
        RunScript(*page, ElementCall(m_row.act, QStringLiteral("click")), QWebEngineScript::ApplicationWorld);
        break;
    case OracleAct::Kind::Enter:
        PressReturn(*view, *page, ElementCall(EnterField(m_row.act), QStringLiteral("focus")));
        break;
    case OracleAct::Kind::Script:
        RunScript(*page, QString::fromStdString(m_row.act.script), QWebEngineScript::MainWorld);
        break;
    }
    RunEventsUntil([&] { return finished >= before + m_row.loads; }, kRealMs);
    OracleOutcome outcome;
    outcome.requests = takeLog();
    outcome.shownAddress = page->url().toString(QUrl::FullyEncoded).toStdString();
    outcome.shownText = ShownText(*page);
    view->setPage(nullptr);
    page.reset();
    view.reset();
    return outcome;
}

OracleOutcome ChromiumOracle::runThroughLayer(TBrowserRoutines& routines) {
    const std::string previousCaFile = platform::HttpClient::DefaultCaFile();
    if (m_secure)
        platform::HttpClient::SetDefaultCaFile(m_secure->caFile());
    OracleOutcome outcome = actThroughLayer(routines);
    platform::HttpClient::SetDefaultCaFile(previousCaFile);
    return outcome;
}

OracleOutcome ChromiumOracle::actThroughLayer(TBrowserRoutines& routines) {
    OracleOutcome outcome;
    if (!routines.WaitNavigate(pageAddress())) {
        outcome.waited = false;
        return outcome;
    }
    platform::browser::WebBrowser& browser = *routines.WebBrowser1;
    // The act comes once the page and its frames are done, as in the bare view.
    RunEventsUntil([&browser] { return !browser.isLoading(); }, kRealMs);
    takeLog();
    for (const OracleFill& fill : m_row.fills)
        routines.AutoInput("input", fill.type, fill.name, fakes::FromUtf8(fill.value, "Shift_JIS"));
    LayerLoadEnds ends(browser);
    const OracleAct& act = m_row.act;
    switch (act.kind) {
    case OracleAct::Kind::Click:
        outcome.waited = routines.WaitClick(act.tag, act.type, act.name, act.value, 1);
        break;
    case OracleAct::Kind::ClickClass:
        outcome.waited = routines.WaitClickA(act.tag, act.name, false);
        break;
    case OracleAct::Kind::Enter:
        PressReturn(browser, *browser.page(), ElementCall(EnterField(act), QStringLiteral("focus")));
        break;
    case OracleAct::Kind::Script:
        RunScript(*browser.page(), QString::fromStdString(act.script), QWebEngineScript::MainWorld);
        break;
    }
    RunEventsUntil([&] { return ends.ended >= m_row.loads; }, kRealMs);
    // A further load the act started is under way before a later script call answers.
    browser.runIsolatedScript(QStringLiteral("true"));
    RunEventsUntil([&browser] { return !browser.isLoading(); }, kRealMs);
    outcome.requests = takeLog();
    outcome.shownAddress = browser.locationUrl().toString(QUrl::FullyEncoded).toStdString();
    outcome.shownText = ShownText(*browser.page());
    return outcome;
}

void ExpectLayerSendsWhatChromiumSends(const OracleRow& row, TBrowserRoutines& routines) {
    ChromiumOracle oracle(row);
    const OracleOutcome chromium = oracle.runInChromium();
    ASSERT_FALSE(chromium.requests.empty()) << "the act sends nothing in Chromium";
    const OracleOutcome layer = oracle.runThroughLayer(routines);
    EXPECT_EQ(layer.requests, chromium.requests);
    EXPECT_EQ(layer.shownAddress, chromium.shownAddress);
    EXPECT_EQ(layer.shownText, chromium.shownText);
    EXPECT_TRUE(layer.waited);
}

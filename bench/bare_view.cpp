/*
 * Times page loads of a plain web view. The page inserts a script that logs a fixed marker when
 * the main document is created, and turns that console message into the onCommitted callback.
 * timedLoad takes the first callback as the commit and loadFinished as the end. It runs the event
 * loop until loadFinished or the timeout, then drops both handlers, since they capture its local
 * variables.
 */
#include "bench/bare_view.h"

#include "platform/browser/event_wait.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <functional>

namespace {

constexpr int kLoadTimeoutMs = 60000;
const char kCommitted[] = "bench:committed";

} // namespace

class CommitReportingPage : public QWebEnginePage {
  public:
    explicit CommitReportingPage(QObject* parent) : QWebEnginePage(parent) {
        QWebEngineScript script;
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(QStringLiteral("console.log('%1');").arg(QLatin1String(kCommitted)));
        scripts().insert(script);
    }

    std::function<void()> onCommitted;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message == QLatin1String(kCommitted) && onCommitted)
            onCommitted();
    }
};

BareView::BareView() : m_page(new CommitReportingPage(this)) {
    setPage(m_page);
}

BareView::~BareView() {
    // The page must go before the view that shows it.
    setPage(nullptr);
    delete m_page;
}

LoadMarks BareView::timedLoad(const std::string& url) {
    LoadMarks marks;
    bool committed = false;
    bool finished = false;
    // Only the first report is timed, so a later document creation cannot move the commit mark.
    m_page->onCommitted = [&] {
        if (!committed)
            marks.committed = std::chrono::steady_clock::now();
        committed = true;
    };
    const auto done = connect(m_page, &QWebEnginePage::loadFinished, [&](bool ok) {
        marks.finished = std::chrono::steady_clock::now();
        marks.ok = ok;
        finished = true;
    });
    load(QUrl(QString::fromStdString(url)));
    platform::browser::RunEventsUntil([&finished] { return finished; }, kLoadTimeoutMs);
    disconnect(done);
    m_page->onCommitted = nullptr;
    // A load that timed out or never reported its commit counts as failed; its unset marks stay at
    // their default.
    marks.ok = marks.ok && committed;
    return marks;
}

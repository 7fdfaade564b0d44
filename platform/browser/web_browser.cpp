#include "platform/browser/web_browser.h"

#include "platform/browser/browser_error.h"
#include "platform/browser/browser_page.h"
#include "platform/browser/browser_profile.h"
#include "platform/browser/browser_scripts.h"
#include "platform/browser/form_submission.h"
#include "platform/browser/page_charset.h"
#include "platform/browser/page_loader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <memory>

namespace platform::browser {
namespace {

// setContent refuses more; the page source keeps every byte.
constexpr qsizetype kMaxShownBytes = 2 * 1024 * 1024;
constexpr std::size_t kMaxHistory = 50;
// A bound on one script call, in real time: the call itself takes milliseconds.
constexpr int kScriptAnswerMs = 15000;

bool IsLoadableAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool IsTextDocument(const QByteArray& mediaType) {
    return mediaType.startsWith("text/") || mediaType == "application/xhtml+xml" ||
           mediaType == "application/xml" || mediaType.endsWith("+xml");
}

QByteArray ErrorPage(const QString& error) {
    return "<html><head><title>Page not loaded</title></head><body><p>" + error.toHtmlEscaped().toUtf8() +
           "</p></body></html>";
}

QByteArray NewBoundary() {
    return "----QuorvelFormBoundary" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

} // namespace

WebBrowser::WebBrowser(bool scriptsEnabled, QWidget* parent)
    : QWebEngineView(parent), m_page(new BrowserPage(this)), m_loader(new PageLoader(SharedCookieJar(), this)),
      m_scriptsEnabled(scriptsEnabled) {
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scriptsEnabled);
    setPage(m_page);
    connect(m_loader, &PageLoader::finished, this, &WebBrowser::onLoaded);
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebBrowser::onLoadFinished);
    connect(m_page, &BrowserPage::navigationRefused, this, &WebBrowser::onNavigationRefused);
    connect(m_page, &BrowserPage::formSubmitted, this, &WebBrowser::onFormSubmitted);
    connect(m_page, &BrowserPage::nativeSubmissionStarted, this, &WebBrowser::onNativeSubmission);
    connect(m_page, &BrowserPage::scriptError, this, &WebBrowser::scriptError);
}

WebBrowser::~WebBrowser() {
    m_loader->cancel();
    // The page must go before the view that shows it.
    setPage(nullptr);
    delete m_page;
}

quint64 WebBrowser::navigate(const QString& url) {
    if (url.trimmed() == u"about:blank") {
        const quint64 serial = ++m_lastSerial;
        present({QUrl(QStringLiteral("about:blank")), {}, "text/html"}, serial, LoadKind::Navigation, true);
        return serial;
    }
    if (!IsLoadableAddress(QUrl(url.trimmed())))
        throw BrowserError("cannot load the address " + url.toStdString());
    PageRequest request;
    request.url = QUrl(url.trimmed());
    return startLoad(request, LoadKind::Navigation);
}

quint64 WebBrowser::navigate2(const QString& url, const QByteArray& body, const QByteArray& headerText) {
    PageRequest request;
    request.url = QUrl(url.trimmed());
    if (!IsLoadableAddress(request.url))
        throw BrowserError("cannot post to the address " + url.toStdString());
    request.post = true;
    request.body = body;
    request.headerLines = SplitHeaderText(headerText);
    request.referrer = m_hasDocument ? m_document.url : QUrl();
    return startLoad(request, LoadKind::Navigation);
}

quint64 WebBrowser::refresh() {
    if (!m_hasDocument || !IsLoadableAddress(m_document.url))
        throw BrowserError("no page to refresh");
    PageRequest request;
    request.url = m_document.url;
    return startLoad(request, LoadKind::Refresh);
}

void WebBrowser::goBack() {
    if (m_history.empty() || m_historyIndex == 0)
        throw BrowserError("no page to go back to");
    --m_historyIndex;
    present(m_history[m_historyIndex], ++m_lastSerial, LoadKind::Navigation, false);
}

void WebBrowser::goForward() {
    if (m_historyIndex + 1 >= m_history.size())
        throw BrowserError("no page to go forward to");
    ++m_historyIndex;
    present(m_history[m_historyIndex], ++m_lastSerial, LoadKind::Navigation, false);
}

void WebBrowser::stopLoading() {
    m_loader->cancel();
    m_loadingSerial = 0;
    m_nativeSerial = 0;
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool WebBrowser::isLoading() const { return m_loader->busy() || m_showingSerial != 0 || m_nativeSerial != 0; }

QByteArray WebBrowser::documentSource() const {
    if (!m_hasDocument)
        throw BrowserError("no document");
    if (!IsTextDocument(MediaTypeOf(m_document.contentType)))
        throw BrowserError("the document is not a page");
    return m_document.source;
}

QVariant WebBrowser::runIsolatedScript(const QString& script) {
    if (!m_hasDocument)
        throw BrowserError("no document");
    struct Answer {
        bool done = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    QPointer<WebBrowser> alive(this);
    QDeadlineTimer deadline(kScriptAnswerMs);
    while (!answer->done && alive && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!answer->done)
            QThread::usleep(200);
    }
    if (!answer->done)
        throw BrowserError("the page gave no answer");
    return answer->value;
}

quint64 WebBrowser::startLoad(const PageRequest& request, LoadKind kind) {
    m_nativeSerial = 0;
    m_loadingSerial = ++m_lastSerial;
    m_loadingKind = kind;
    m_loader->start(request);
    return m_loadingSerial;
}

void WebBrowser::onLoaded(const PageResponse& response) {
    const quint64 serial = m_loadingSerial;
    const LoadKind kind = m_loadingKind;
    m_loadingSerial = 0;
    if (serial == 0)
        return;
    Document document{response.finalUrl, response.body, response.contentType};
    if (!response.transportOk)
        document = {response.finalUrl, ErrorPage(response.error), "text/html; charset=UTF-8"};
    present(document, serial, kind, kind == LoadKind::Navigation);
}

void WebBrowser::present(const Document& document, quint64 serial, LoadKind kind, bool record) {
    m_document = document;
    m_hasDocument = true;
    if (record)
        remember(document);
    const QByteArray mediaType = MediaTypeOf(document.contentType);
    QByteArray charset = CharsetOfContentType(document.contentType);
    if (charset.isEmpty() && mediaType == "text/html")
        charset = SniffMetaCharset(document.source);
    const QByteArray mimeType = charset.isEmpty() ? mediaType : mediaType + ";charset=" + charset;
    m_showingSerial = serial;
    m_showingKind = kind;
    m_page->expectOwnContent();
    m_page->setContent(document.source.left(kMaxShownBytes), QString::fromLatin1(mimeType), document.url);
}

void WebBrowser::onLoadFinished(bool ok) {
    // A refused navigation ends with ok false; only a page we handed over (or a native post) counts.
    if (!ok)
        return;
    if (m_showingSerial != 0) {
        const quint64 serial = m_showingSerial;
        m_showingSerial = 0;
        signalLoad(serial, m_showingKind);
    } else if (m_nativeSerial != 0) {
        takeNativeDocument();
    }
}

void WebBrowser::onNavigationRefused(const QUrl& url) {
    if (!IsLoadableAddress(url))
        return;
    PageRequest request;
    request.url = url;
    request.referrer = m_hasDocument ? m_document.url : QUrl();
    startLoad(request, LoadKind::Navigation);
}

void WebBrowser::onFormSubmitted() {
    QPointer<WebBrowser> alive(this);
    m_page->runJavaScript(TakeSubmissionSource(), QWebEngineScript::ApplicationWorld,
                          [alive](const QVariant& report) {
                              if (!alive || report.isNull())
                                  return;
                              const FormSubmission form = SubmissionFromScript(report);
                              if (!form.action.isEmpty())
                                  alive->postForm(form);
                          });
}

void WebBrowser::postForm(const FormSubmission& form) {
    startLoad(RequestForSubmission(form, m_document.url, NewBoundary()), LoadKind::Navigation);
}

void WebBrowser::onNativeSubmission() {
    m_loader->cancel();
    m_loadingSerial = 0;
    m_nativeSerial = ++m_lastSerial;
}

void WebBrowser::takeNativeDocument() {
    const quint64 serial = m_nativeSerial;
    QPointer<WebBrowser> alive(this);
    m_page->toHtml([alive, serial](const QString& html) {
        if (!alive || alive->m_nativeSerial != serial)
            return;
        alive->m_nativeSerial = 0;
        // Chromium loaded this page itself: its serialised form in UTF-8 is all there is of its source.
        alive->m_document = {alive->m_page->url(), html.toUtf8(), "text/html; charset=UTF-8"};
        alive->m_hasDocument = true;
        alive->remember(alive->m_document);
        alive->signalLoad(serial, LoadKind::Navigation);
    });
}

void WebBrowser::signalLoad(quint64 serial, LoadKind kind) {
    QPointer<WebBrowser> alive(this);
    const QUrl url = m_document.url;
    if (kind == LoadKind::Navigation)
        emit navigateComplete(serial, url);
    if (!alive)
        return;
    emit downloadComplete(serial);
    if (alive && kind == LoadKind::Navigation)
        emit documentComplete(serial, url);
}

void WebBrowser::remember(const Document& document) {
    if (!m_history.empty())
        m_history.erase(m_history.begin() + static_cast<std::ptrdiff_t>(m_historyIndex) + 1, m_history.end());
    m_history.push_back(document);
    if (m_history.size() > kMaxHistory)
        m_history.pop_front();
    m_historyIndex = m_history.size() - 1;
}

} // namespace platform::browser

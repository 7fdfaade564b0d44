#include "platform/browser/web_browser.h"

#include "platform/browser/answer_type.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/browser_page.h"
#include "platform/browser/browser_profile.h"
#include "platform/browser/browser_scripts.h"
#include "platform/browser/event_wait.h"
#include "platform/browser/form_submission.h"
#include "platform/browser/page_charset.h"
#include "platform/browser/page_display.h"
#include "platform/browser/page_loader.h"
#include "platform/browser/referrer_watch.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <memory>

namespace platform::browser {
namespace {

constexpr std::size_t kMaxHistory = 50;
// A bound on one script call, in real time: the call itself takes milliseconds.
constexpr int kScriptAnswerMs = 15000;
// Chromium's net::ERR_ABORTED.
constexpr int kAbortedError = -3;

bool IsLoadableAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool IsTextDocument(const QByteArray& mediaType) {
    return mediaType.startsWith("text/") || mediaType == "application/xhtml+xml" ||
           mediaType == "application/xml" || mediaType.endsWith("+xml");
}

// Chromium spells an empty path "/" and drops the fragment.
bool IsSameAddress(const QUrl& a, const QUrl& b) {
    constexpr auto kForm = QUrl::RemoveFragment | QUrl::StripTrailingSlash;
    return a.adjusted(kForm) == b.adjusted(kForm);
}

QByteArray NewBoundary() {
    return "----QuorvelFormBoundary" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

} // namespace

WebBrowser::WebBrowser(bool scriptsEnabled, QWidget* parent)
    : QWebEngineView(parent), m_page(new BrowserPage(this)),
      m_loader(new PageLoader(SharedCookieJar(), SharedCookieMirror(), this)),
      m_scriptsEnabled(scriptsEnabled) {
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scriptsEnabled);
    setPage(m_page);
    connect(m_loader, &PageLoader::finished, this, &WebBrowser::onLoaded);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    connect(m_page, &BrowserPage::doorbell, this, &WebBrowser::onDoorbell);
    connect(m_page, &BrowserPage::navigationRefused, this, &WebBrowser::onNavigationRefused);
    connect(m_page, &BrowserPage::submissionEscaped, this, &WebBrowser::onSubmissionEscaped);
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
    // As it was asked for the first time.
    request.referrer = m_document.referrer;
    request.referrerPolicy = ReferrerPolicy::UnsafeUrl;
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
    m_showing = {};
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool WebBrowser::isLoading() const {
    return m_loadingSerial != 0 || m_loader->busy() || m_showing.stage != Stage::Idle;
}

QByteArray WebBrowser::documentSource() const {
    if (!m_hasDocument)
        throw BrowserError("no document");
    if (!IsTextDocument(AnswerMediaType(m_document.contentType, m_document.source)))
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
    if (!RunEventsUntil([answer] { return answer->done; }, kScriptAnswerMs))
        throw BrowserError("the page gave no answer");
    return answer->value;
}

quint64 WebBrowser::startLoad(const PageRequest& request, LoadKind kind, const QUrl& link) {
    m_loader->cancel();
    m_loadingSerial = ++m_lastSerial;
    m_loadingKind = kind;
    if (kind == LoadKind::Navigation && m_hasDocument && IsLoadableAddress(request.referrer))
        startWithPagePolicy(request, link);
    else
        m_loader->start(request);
    return m_loadingSerial;
}

void WebBrowser::startWithPagePolicy(PageRequest request, const QUrl& link) {
    // The load is under way meanwhile: a later load or a stop drops it before it goes out.
    const quint64 serial = m_loadingSerial;
    const std::optional<ReferrerPolicy> header = m_document.referrerPolicy;
    QPointer<WebBrowser> alive(this);
    m_page->runJavaScript(ReferrerFactsCall(link), QWebEngineScript::ApplicationWorld,
                          [alive, serial, header, request](const QVariant& report) mutable {
                              if (!alive || alive->m_loadingSerial != serial)
                                  return;
                              request.referrerPolicy = PolicyOfAct(FactsFromReport(report, header));
                              alive->m_loader->start(request);
                          });
}

void WebBrowser::onLoaded(const PageResponse& response) {
    const quint64 serial = m_loadingSerial;
    const LoadKind kind = m_loadingKind;
    m_loadingSerial = 0;
    if (serial == 0)
        return;
    if (!response.transportOk) {
        fail(serial, response.finalUrl, response.error);
        return;
    }
    present({response.finalUrl, response.body, response.contentType, response.referrerPolicy,
             response.referrer, response.refresh},
            serial, kind, kind == LoadKind::Navigation);
}

void WebBrowser::present(const Document& document, quint64 serial, LoadKind kind, bool record) {
    const QByteArray mediaType = AnswerMediaType(document.contentType, document.source);
    if (!IsDisplayableType(mediaType)) {
        fail(serial, document.url,
             QStringLiteral("The page cannot be displayed (%1).").arg(QString::fromLatin1(mediaType)));
        return;
    }
    QByteArray charset = CharsetOfContentType(document.contentType);
    if (charset.isEmpty() && mediaType == "text/html")
        charset = SniffMetaCharset(document.source);
    const QByteArray mimeType = charset.isEmpty() ? mediaType : mediaType + ";charset=" + charset;
    const bool fits = FitsDataAddress(document.source, mimeType);
    // Only an HTML document can be opened and written; an XHTML page too large for setContent has no
    // way in that Chromium would show as it shows the page.
    if (!fits && mediaType == "application/xhtml+xml") {
        fail(serial, document.url, QString::fromLatin1(kPageTooLargeText));
        return;
    }
    m_document = document;
    m_hasDocument = true;
    m_frameSubmission = {};
    if (record)
        remember(document);
    m_showing = {serial, kind, Stage::AwaitCommit, QString(), false};
    m_page->expectOwnContent();
    if (fits) {
        m_page->setContent(document.source, QString::fromLatin1(mimeType), document.url);
        return;
    }
    presentLarge(document, mediaType, charset);
}

void WebBrowser::presentLarge(const Document& document, const QByteArray& mediaType,
                              const QByteArray& charset) {
    m_showing.stage = Stage::AwaitStub;
    m_showing.loadedTag = u'#' + QString::number(m_showing.serial);
    m_showing.largeIsPage = mediaType == "text/html";
    if (!m_showing.largeIsPage) {
        // An image's bytes or a text's characters, shown in an empty page at the answer's address.
        const QString text =
            mediaType.startsWith("image/") ? QString() : DecodePageText(document.source, charset);
        m_showing.largeCall = ShowAnswerCall(document.source, mediaType, text);
        m_page->setContent(QByteArray(), QStringLiteral("text/html;charset=UTF-8"), document.url);
        return;
    }
    m_showing.largeCall = WritePageCall(DecodePageText(document.source, charset), m_showing.loadedTag);
    const QByteArray mimeType = charset.isEmpty() ? mediaType : mediaType + ";charset=" + charset;
    m_page->setContent(QByteArray(), QString::fromLatin1(mimeType), document.url);
}

void WebBrowser::fail(quint64 serial, const QUrl& url, const QString& reason) {
    // The error page is the document from now on; it is shown without signals of its own.
    m_document = {url, ErrorPage(reason), "text/html; charset=UTF-8"};
    m_hasDocument = true;
    m_showing = {};
    m_page->expectOwnContent();
    m_page->setContent(m_document.source, QStringLiteral("text/html;charset=UTF-8"), url);
    emit navigateError(serial, url);
}

void WebBrowser::reshow() {
    const Showing shown = m_showing;
    present(m_document, shown.serial, shown.kind, false);
    m_showing.reshown = true;
}

void WebBrowser::writeLargePage() {
    m_showing.stage = Stage::AwaitWrite;
    const quint64 serial = m_showing.serial;
    QPointer<WebBrowser> alive(this);
    // A written page finishes at its load event; an answer shown in the stub is done once shown. A call
    // that threw instead of answering true showed nothing that could still finish: the load fails.
    const bool page = m_showing.largeIsPage;
    m_page->runJavaScript(
        m_showing.largeCall, QWebEngineScript::ApplicationWorld, [alive, serial, page](const QVariant& done) {
            if (!alive || alive->m_showing.serial != serial || alive->m_showing.stage != Stage::AwaitWrite)
                return;
            if (done.typeId() != QMetaType::Bool || !done.toBool())
                alive->fail(serial, alive->m_document.url, QStringLiteral("The page cannot be displayed."));
            else if (page)
                alive->commit();
            else
                alive->commitAndFinish();
        });
    m_showing.largeCall.clear();
}

void WebBrowser::commit() {
    m_showing.stage = Stage::Committed;
    const Showing shown = m_showing;
    const QUrl url = m_document.url;
    QPointer<WebBrowser> alive(this);
    if (shown.kind == LoadKind::Navigation)
        emit navigateComplete(shown.serial, url);
    if (!alive || m_showing.serial != shown.serial)
        return;
    emit downloadComplete(shown.serial);
    if (alive && m_showing.serial == shown.serial && shown.loadedEarly)
        finish();
}

void WebBrowser::commitAndFinish() {
    const quint64 serial = m_showing.serial;
    commit();
    if (m_showing.serial == serial && m_showing.stage == Stage::Committed)
        finish();
}

void WebBrowser::finish() {
    const Showing shown = m_showing;
    m_showing = {};
    // The page is shown from its bytes alone: its answer's Refresh header goes to Chromium as the meta
    // tag it stands for, whose navigation comes back to be loaded here.
    if (!m_document.refresh.isEmpty())
        m_page->runJavaScript(RefreshCall(m_document.refresh), QWebEngineScript::ApplicationWorld);
    if (shown.kind == LoadKind::Navigation)
        emit documentComplete(shown.serial, m_document.url);
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    const auto status = info.status();
    if (status == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    const bool succeeded = status == QWebEngineLoadingInfo::LoadSucceededStatus;
    // The page shown before may report its end only once the next one is on its way (seen under
    // load): that success is not this page's.
    if (succeeded && m_showing.stage != Stage::Idle && !IsSameAddress(info.url(), m_document.url))
        return;
    switch (m_showing.stage) {
    case Stage::AwaitCommit:
    case Stage::AwaitStub:
        // Chromium reports the loads of one page as one: a stop here is a refused navigation's, an abort
        // the previous document's. Ours commits (the catcher's doorbell), or fails.
        if (status == QWebEngineLoadingInfo::LoadStoppedStatus || info.errorCode() == kAbortedError)
            return;
        // A failure without an error is our content given up while a navigation Chromium was refused
        // still wound down (seen under load): showing the page once more commits it.
        if (!succeeded && info.errorCode() == 0 && !m_showing.reshown) {
            reshow();
            return;
        }
        if (!succeeded)
            fail(m_showing.serial, m_document.url, QStringLiteral("The page cannot be displayed."));
        else if (m_showing.stage == Stage::AwaitCommit)
            commitAndFinish();
        return;
    case Stage::Committed:
        if (status != QWebEngineLoadingInfo::LoadStoppedStatus || info.url() == m_document.url)
            finish();
        return;
    case Stage::AwaitWrite:
    case Stage::Idle:
        return;
    }
}

void WebBrowser::onDoorbell(const QString& message) {
    if (const QVariant report = FrameSubmissionOfBell(message); report.isValid()) {
        m_frameSubmission = report;
        return;
    }
    if (message == CommittedDoorbell()) {
        if (m_showing.stage == Stage::AwaitCommit)
            commit();
        else if (m_showing.stage == Stage::AwaitStub)
            writeLargePage();
        return;
    }
    if (m_showing.stage == Stage::Idle || message != LoadedDoorbell(m_showing.loadedTag))
        return;
    if (m_showing.stage == Stage::Committed)
        finish();
    else if (m_showing.stage == Stage::AwaitWrite)
        m_showing.loadedEarly = true;
}

void WebBrowser::onNavigationRefused(const QUrl& url) {
    if (!IsLoadableAddress(url))
        return;
    PageRequest request;
    request.url = url;
    request.referrer = m_hasDocument ? m_document.url : QUrl();
    request.initiator = request.referrer;
    startLoad(request, LoadKind::Navigation, url);
}

void WebBrowser::postForm(const FormSubmission& form) {
    // A frame's form aimed at the page is sent from the frame's document.
    const QUrl from = form.source.isValid() ? form.source : m_document.url;
    // A browser asks before it sends a secure page's form unencrypted; there is no one to ask here.
    if ((m_document.url.scheme() == u"https" || from.scheme() == u"https") &&
        form.action.scheme() == u"http") {
        fail(++m_lastSerial, form.action,
             QStringLiteral("A form of a secure page would be sent unencrypted."));
        return;
    }
    PageRequest request = RequestForSubmission(form, from, NewBoundary());
    request.initiator = from;
    startLoad(request, LoadKind::Navigation);
}

void WebBrowser::onSubmissionEscaped(const QUrl& url) {
    QPointer<WebBrowser> alive(this);
    m_page->runJavaScript(
        TakeEscapedSubmissionSource(), QWebEngineScript::ApplicationWorld,
        [alive, url](const QVariant& pageReport) {
            if (!alive)
                return;
            // A frame of another site than the page reports its own submission aimed at the page.
            const QVariant report = pageReport.isNull() ? alive->m_frameSubmission : pageReport;
            alive->m_frameSubmission = {};
            const FormSubmission form = SubmissionFromScript(report);
            if (!form.action.isEmpty() &&
                IsSameAddress(form.action.adjusted(QUrl::RemoveQuery), url.adjusted(QUrl::RemoveQuery)))
                alive->postForm(form);
            else
                alive->fail(++alive->m_lastSerial, url, QStringLiteral("The form could not be sent."));
        });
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

#pragma once

#include "platform/browser/page_request.h"

#include <QByteArray>
#include <QUrl>
#include <QVariant>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include <deque>
#include <optional>

namespace platform::browser {

class BrowserPage;
class PageLoader;
struct FormSubmission;

// One embedded browser. Main-frame pages are loaded by our own PageLoader and shown with setContent at
// their final address, so the page source is the bytes the server sent; Chromium renders them, runs
// their scripts (when enabled) and loads sub-resources. Every load gets a serial number; the completion
// signals carry it, so a waiter counts only loads that started after it was armed. What the shown page
// starts (a link, a script, a meta refresh, a form) and the program's own posts carry the Referer
// Chromium sends from the page under the policy it states; an address the program opens carries none.
//
// Signals per load: a navigation (our own, a refused Chromium navigation, a form post, back/forward)
// emits navigateComplete and downloadComplete when the main document is committed, and
// documentComplete once the page and its frames have finished or failed, so a sub-resource that never
// answers holds only the last. A refresh emits downloadComplete only. A load that fails (transport
// error, redirect loop, too many redirects or a redirect to another scheme, a document that cannot be
// displayed, a form of an https page sent to an http address) emits navigateError at once and shows the
// layer's error page, which signals nothing.
//
// A page too large for setContent is shown by writing its decoded text into a stub document that
// setContent opened at the page's address and character set; a large answer that is no page (an image,
// plain text, JSON) is shown in an empty stub page as Chromium shows its type, its bytes kept as the
// source. A large XHTML page, which no HTML document can be written as, fails as too large. An answer
// without a Content-Type is shown as the type its bytes are sniffed as.
class WebBrowser : public QWebEngineView {
    Q_OBJECT

  public:
    explicit WebBrowser(bool scriptsEnabled, QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Starts a GET of `url` (absolute http or https, or about:blank); throws BrowserError when the address
    // cannot be loaded. Returns the load's serial.
    quint64 navigate(const QString& url);
    // Starts a POST of `body`, unchanged, with the lines of `headerText` as request headers.
    quint64 navigate2(const QString& url, const QByteArray& body, const QByteArray& headerText);
    // Loads the current address again; throws BrowserError when there is none.
    quint64 refresh();
    // Shows the previous or next page of this browser's history again; throws BrowserError at either end.
    void goBack();
    void goForward();
    // Drops the load under way.
    void stopLoading();

    // The serial the next load will get; a waiter arms itself with it before starting its action.
    quint64 nextLoadSerial() const { return m_lastSerial + 1; }
    bool isLoading() const;
    bool scriptsEnabled() const { return m_scriptsEnabled; }

    // The address of the page shown (after redirects); empty before the first page.
    QUrl locationUrl() const { return m_document.url; }
    bool hasDocument() const { return m_hasDocument; }
    // The shown page's bytes as the server sent them; throws BrowserError when there is no page or it
    // is not a text document.
    QByteArray documentSource() const;
    QByteArray documentContentType() const { return m_document.contentType; }

    // Runs `script` in the isolated world of the shown page and returns its value, processing events
    // until the answer comes; throws BrowserError when there is no page or no answer comes.
    QVariant runIsolatedScript(const QString& script);

    BrowserPage* browserPage() const { return m_page; }

  signals:
    void navigateComplete(quint64 serial, const QUrl& url);
    void downloadComplete(quint64 serial);
    void documentComplete(quint64 serial, const QUrl& url);
    void navigateError(quint64 serial, const QUrl& url);
    void scriptError(const QString& message, int line, const QString& source);

  private:
    enum class LoadKind { Navigation, Refresh };
    // Where the shown load is: its document is being committed (small pages), its stub is loading or
    // its text is being written (large pages), or it is committed and its sub-resources may still load.
    enum class Stage { Idle, AwaitCommit, AwaitStub, AwaitWrite, Committed };
    struct Document {
        QUrl url;
        QByteArray source;
        QByteArray contentType;
        std::optional<ReferrerPolicy> referrerPolicy = std::nullopt; // its answer's header
        QUrl referrer = {};                                          // the Referer it was asked for with
        QByteArray refresh = {};                                     // its answer's Refresh header
    };
    struct Showing {
        quint64 serial = 0;
        LoadKind kind = LoadKind::Navigation;
        Stage stage = Stage::Idle;
        QString loadedTag; // the tag of the load doorbell that belongs to this page
        bool loadedEarly = false;
        bool reshown = false;
        // For an answer too large for setContent: whether it is a page (written into its stub, which then
        // loads) and the call that writes or shows it in the stub, until it ran.
        bool largeIsPage = false;
        QString largeCall = {};
    };

    // Drops the load under way and starts `request`. A navigation from a page (its `referrer`) first reads
    // the policy the shown page states (`link`: an address it may have followed a link to) for its Referer.
    quint64 startLoad(const PageRequest& request, LoadKind kind, const QUrl& link = QUrl());
    void startWithPagePolicy(PageRequest request, const QUrl& link);
    void onLoaded(const PageResponse& response);
    void present(const Document& document, quint64 serial, LoadKind kind, bool record);
    void presentLarge(const Document& document, const QByteArray& mediaType, const QByteArray& charset);
    void fail(quint64 serial, const QUrl& url, const QString& reason);
    void reshow();
    void writeLargePage();
    void commit();
    void commitAndFinish();
    void finish();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onDoorbell(const QString& message);
    void onNavigationRefused(const QUrl& url);
    void postForm(const FormSubmission& form);
    void onSubmissionEscaped(const QUrl& url);
    void remember(const Document& document);

    BrowserPage* m_page = nullptr;
    PageLoader* m_loader = nullptr;
    bool m_scriptsEnabled = true;
    quint64 m_lastSerial = 0;
    quint64 m_loadingSerial = 0;
    LoadKind m_loadingKind = LoadKind::Navigation;
    Showing m_showing;
    bool m_hasDocument = false;
    Document m_document;
    // The last submission a frame of another site reported for the page it is shown in.
    QVariant m_frameSubmission;
    std::deque<Document> m_history;
    std::size_t m_historyIndex = 0;
};

} // namespace platform::browser

#pragma once

#include "platform/browser/page_request.h"

#include <QByteArray>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>

#include <deque>

namespace platform::browser {

class BrowserPage;
class PageLoader;
struct FormSubmission;

// One embedded browser. Main-frame pages are loaded by our own PageLoader and shown with setContent at
// their final address, so the page source is the bytes the server sent; Chromium renders them, runs
// their scripts (when enabled) and loads sub-resources. Every load gets a serial number; the completion
// signals carry it, so a waiter counts only loads that started after it was armed.
//
// Signals per load: a navigation (our own, a refused Chromium navigation, a form post, back/forward)
// emits navigateComplete, downloadComplete and documentComplete, in that order, once the page is shown;
// a refresh emits downloadComplete only. A transport failure shows a short error page and signals the
// same way.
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
    void scriptError(const QString& message, int line, const QString& source);

private:
    enum class LoadKind { Navigation, Refresh };
    struct Document {
        QUrl url;
        QByteArray source;
        QByteArray contentType;
    };

    quint64 startLoad(const PageRequest& request, LoadKind kind);
    void onLoaded(const PageResponse& response);
    void present(const Document& document, quint64 serial, LoadKind kind, bool record);
    void onLoadFinished(bool ok);
    void onNavigationRefused(const QUrl& url);
    void onFormSubmitted();
    void postForm(const FormSubmission& form);
    void onNativeSubmission();
    void takeNativeDocument();
    void signalLoad(quint64 serial, LoadKind kind);
    void remember(const Document& document);

    BrowserPage* m_page = nullptr;
    PageLoader* m_loader = nullptr;
    bool m_scriptsEnabled = true;
    quint64 m_lastSerial = 0;
    quint64 m_loadingSerial = 0;
    LoadKind m_loadingKind = LoadKind::Navigation;
    quint64 m_showingSerial = 0;
    LoadKind m_showingKind = LoadKind::Navigation;
    quint64 m_nativeSerial = 0;
    bool m_hasDocument = false;
    Document m_document;
    std::deque<Document> m_history;
    std::size_t m_historyIndex = 0;
};

} // namespace platform::browser

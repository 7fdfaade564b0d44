#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace platform::browser {

// The page policy of the embedded browsers: main-frame navigations that Chromium starts itself are
// refused and reported, so that our own loader fetches them, form submissions among them; only the
// pages we hand over with setContent pass. Silent: no dialogs (alert ignored, confirm answered yes,
// prompt cancelled), certificate errors rejected, no new windows, no file choosers.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit BrowserPage(QObject* parent = nullptr);

    // Lets the next main-frame navigation (our own setContent) through.
    void expectOwnContent() { m_ownContentExpected = true; }

signals:
    // A main-frame navigation Chromium wanted: the address to load through our code.
    void navigationRefused(const QUrl& url, QWebEnginePage::NavigationType type);
    // A form submission of the page, refused as Chromium's own navigation: the submit catcher noted it.
    void submissionEscaped(const QUrl& url);
    // A console line of the layer's own page script: the document was created, or it loaded.
    void doorbell(const QString& message);
    void scriptError(const QString& message, int line, const QString& source);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    bool m_ownContentExpected = false;
};

} // namespace platform::browser

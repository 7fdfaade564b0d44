/*
 * Applies the embedded browsers' page policy on the shared profile. Every certificate error is
 * rejected and every feature permission denied, dialogs are answered without asking the user, and
 * main-frame navigation is kept for the page's own content. The flag set by expectOwnContent is
 * the only state, and acceptNavigationRequest reads and clears it.
 */
#include "platform/browser/browser_page.h"

#include "platform/browser/browser_profile.h"
#include "platform/browser/browser_scripts.h"

#include <QWebEngineCertificateError>

namespace platform::browser {

BrowserPage::BrowserPage(QObject* parent) : QWebEnginePage(SharedProfile(), parent) {
    connect(this, &QWebEnginePage::certificateError,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

// Subframes always load. A main-frame data: address passes once after expectOwnContent, which
// clears the flag. Form submissions are reported as submissionEscaped, back and forward are
// dropped silently, and any other main-frame navigation is reported and refused.
bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame)
        return true;
    if (m_ownContentExpected && url.scheme() == u"data") {
        m_ownContentExpected = false;
        return true;
    }
    if (type == NavigationTypeFormSubmitted) {
        emit submissionEscaped(url);
        return false;
    }
    if (type == NavigationTypeBackForward)
        return false;
    emit navigationRefused(url, type);
    return false;
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType) { return nullptr; }

void BrowserPage::javaScriptAlert(const QUrl&, const QString&) {}

bool BrowserPage::javaScriptConfirm(const QUrl&, const QString&) { return true; }

bool BrowserPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                           int lineNumber, const QString& sourceID) {
    // Layer bells go out as doorbell at any level and are never reported as errors; other lines
    // are reported only at error level.
    if (IsLayerBell(message)) {
        emit doorbell(message);
        return;
    }
    if (level == ErrorMessageLevel)
        emit scriptError(message, lineNumber, sourceID);
}

QStringList BrowserPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) { return {}; }

} // namespace platform::browser

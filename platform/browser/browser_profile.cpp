#include "platform/browser/browser_profile.h"

#include "platform/browser/browser_scripts.h"
#include "platform/browser/chromium_cookie_mirror.h"
#include "platform/browser/referrer_watch.h"
#include "platform/net/cookie_jar.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace platform::browser {
namespace {

enum class Frames { MainOnly, Every };

QWebEngineScript IsolatedScript(const QString& name, Frames frames, const QString& source) {
    QWebEngineScript script;
    script.setName(name);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(frames == Frames::Every);
    script.setSourceCode(source);
    return script;
}

// The engine reports its graphics set-up and its command-line parameters at its start, some twenty
// lines on every start. The rule stays below QT_LOGGING_RULES and QT_LOGGING_CONF, so that
// "qt.webenginecontext.info=true" there brings the report back.
void QuietTheEngineStartReport() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

QWebEngineProfile* CreateProfile() {
    QuietTheEngineStartReport();
    auto* profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpUserAgent(QString::fromLatin1(kUserAgent));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // A frame's form may be aimed at the page itself; the referrer policy is the page's own.
    profile->scripts()->insert(
        IsolatedScript(QStringLiteral("quorvel-submit-catcher"), Frames::Every, SubmitCatcherSource()));
    profile->scripts()->insert(
        IsolatedScript(QStringLiteral("quorvel-referrer-watch"), Frames::MainOnly, ReferrerWatchSource()));
    QObject::connect(profile, &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    return profile;
}

struct SharedBrowsing {
    QWebEngineProfile* profile;
    ChromiumCookieMirror* cookieMirror;
};

const SharedBrowsing& Shared() {
    static const SharedBrowsing shared = [] {
        QWebEngineProfile* profile = CreateProfile();
        return SharedBrowsing{profile,
                              new ChromiumCookieMirror(SharedCookieJar(), profile->cookieStore(), profile)};
    }();
    return shared;
}

} // namespace

QWebEngineProfile* SharedProfile() {
    return Shared().profile;
}

platform::CookieJar& SharedCookieJar() {
    // Outlives the mirror, which goes with the profile when the application ends.
    static platform::CookieJar jar;
    return jar;
}

ChromiumCookieMirror& SharedCookieMirror() {
    return *Shared().cookieMirror;
}

} // namespace platform::browser

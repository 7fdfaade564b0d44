#include "platform/browser/browser_profile.h"

#include "platform/browser/browser_scripts.h"
#include "platform/browser/cookie_jar.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace platform::browser {
namespace {

QWebEngineScript MainFrameScript(const QString& name, QWebEngineScript::ScriptWorldId world, const QString& source) {
    QWebEngineScript script;
    script.setName(name);
    script.setWorldId(world);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Forms of frames submit into their frames, which Chromium loads itself.
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

QWebEngineProfile* CreateProfile() {
    auto* profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpUserAgent(QString::fromLatin1(kUserAgent));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    profile->scripts()->insert(MainFrameScript(QStringLiteral("quorvel-submit-catcher"),
                                               QWebEngineScript::ApplicationWorld, SubmitCatcherSource()));
    profile->scripts()->insert(
        MainFrameScript(QStringLiteral("quorvel-submit-router"), QWebEngineScript::MainWorld, SubmitRouterSource()));
    QObject::connect(profile, &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    return profile;
}

} // namespace

QWebEngineProfile* SharedProfile() {
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* created = CreateProfile();
        SharedCookieJar().keepInStepWith(created->cookieStore());
        return created;
    }();
    return profile;
}

CookieJar& SharedCookieJar() {
    static auto* jar = new CookieJar(QCoreApplication::instance());
    return *jar;
}

} // namespace platform::browser

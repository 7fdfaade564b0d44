/*
 * Keeps a platform CookieJar and Chromium's QWebEngineCookieStore in step. m_inStep holds what
 * both sides were last known to hold. copyJarChangesToChromium compares the jar against it to
 * choose what to delete and set in Chromium. The store's cookieAdded and cookieRemoved signals
 * write straight into the jar, and noteInStep records each of them in m_inStep, so a later copy
 * does not send it back.
 */
#include "platform/browser/chromium_cookie_mirror.h"

#include "platform/browser/chromium_cookie.h"

#include <QNetworkCookie>
#include <QWebEngineCookieStore>

#include <algorithm>
#include <ctime>
#include <string>

namespace platform::browser {
namespace {

using CookieMatch = bool (*)(const platform::Cookie&, const platform::Cookie&);

// Identity and value only: a removal report with the held value counts even when attributes
// differ.
bool SameValue(const platform::Cookie& a, const platform::Cookie& b) {
    return SameCookieIdentity(a, b) && a.value == b.value;
}

bool Holds(const std::vector<platform::Cookie>& cookies, const platform::Cookie& wanted, CookieMatch same) {
    return std::ranges::any_of(cookies, [&](const platform::Cookie& cookie) { return same(cookie, wanted); });
}

} // namespace

ChromiumCookieMirror::ChromiumCookieMirror(platform::CookieJar& jar, QWebEngineCookieStore* store,
                                           QObject* parent)
    : QObject(parent), m_jar(jar), m_store(store) {
    // m_inStep is still empty here, so this sets every cookie of the jar and deletes nothing.
    copyJarChangesToChromium();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &ChromiumCookieMirror::onChromiumCookieAdded);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this,
            &ChromiumCookieMirror::onChromiumCookieRemoved);
}

void ChromiumCookieMirror::copyJarChangesToChromium() {
    const std::vector<platform::Cookie> held = m_jar.all();
    std::vector<std::string> deletedNames;
    for (const platform::Cookie& cookie : m_inStep) {
        // A cookie that was in step but that the jar no longer holds by identity was dropped by
        // our loads.
        if (!Holds(held, cookie, SameCookieIdentity)) {
            m_store->deleteCookie(ToChromiumCookie(cookie), ChromiumCookieOrigin(cookie));
            deletedNames.push_back(cookie.name);
        }
    }
    // Chromium deletes by name every cookie its address would be sent; namesakes we hold go back after.
    for (const platform::Cookie& cookie : held) {
        if (!Holds(m_inStep, cookie, SameCookieInEveryField) || std::ranges::count(deletedNames, cookie.name) > 0)
            m_store->setCookie(ToChromiumCookie(cookie), ChromiumCookieOrigin(cookie));
    }
    // From now on the jar's whole content counts as held by Chromium too.
    m_inStep = held;
}

void ChromiumCookieMirror::onChromiumCookieAdded(const QNetworkCookie& added) {
    platform::Cookie cookie = FromChromiumCookie(added);
    // Chromium's store does not report the attribute: a cookie we hold keeps the one it came with.
    if (cookie.sameSite == platform::SameSite::Unset) {
        for (const platform::Cookie& held : m_jar.all()) {
            if (SameCookieIdentity(held, cookie))
                cookie.sameSite = held.sameSite;
        }
    }
    // An added cookie already past its expiry removes the jar's cookie of that identity and is
    // noted as held by neither side.
    const bool expired = cookie.expiredAt(std::time(nullptr));
    if (expired)
        m_jar.remove(cookie);
    else
        m_jar.set(cookie);
    noteInStep(cookie, !expired);
}

void ChromiumCookieMirror::onChromiumCookieRemoved(const QNetworkCookie& removed) {
    // Chromium reports the old cookie when a new value replaces it; keep the newer value we already hold.
    const platform::Cookie cookie = FromChromiumCookie(removed);
    // For example, after a change from "a" to "b" Chromium reports "a" as removed; the jar holds
    // "b", so nothing happens.
    if (!Holds(m_jar.all(), cookie, SameValue))
        return;
    m_jar.remove(cookie);
    noteInStep(cookie, false);
}

void ChromiumCookieMirror::noteInStep(const platform::Cookie& cookie, bool held) {
    // Erasing by identity first keeps at most one entry per identity in m_inStep.
    std::erase_if(m_inStep, [&](const platform::Cookie& known) { return SameCookieIdentity(known, cookie); });
    if (held)
        m_inStep.push_back(cookie);
}

} // namespace platform::browser

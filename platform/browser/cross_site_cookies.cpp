/*
 * Decides which cookies go with a load that crosses sites and gives each hop a jar of its own. The
 * constructor copies the eligible cookies of the shared jar and remembers them in m_lent.
 * carryChangesTo compares the hop jar against m_lent and removes from or sets in the shared jar.
 */
#include "platform/browser/cross_site_cookies.h"

#include "platform/browser/chromium_cookie.h"
#include "platform/net/registrable_domain.h"

#include <algorithm>

namespace platform::browser {

bool IsCrossSite(const QUrl& initiator, const QUrl& target) {
    return initiator.scheme() != target.scheme() ||
           !platform::SameRegistrableDomain(initiator.host().toStdString(), target.host().toStdString());
}

bool SentCrossSite(const platform::Cookie& cookie, bool post) {
    switch (cookie.sameSite) {
    case platform::SameSite::None:
        return true;
    case platform::SameSite::Strict:
        return false;
    case platform::SameSite::Lax:
    case platform::SameSite::Unset:
        break;
    }
    // Lax or Unset: true for a GET, false for a POST.
    return !post;
}

CrossSiteHopJar::CrossSiteHopJar(const platform::CookieJar& shared, bool post) {
    for (const platform::Cookie& cookie : shared.all()) {
        if (!SentCrossSite(cookie, post))
            continue;
        m_jar.set(cookie);
        m_lent.push_back(cookie);
    }
}

void CrossSiteHopJar::carryChangesTo(platform::CookieJar& shared) const {
    const std::vector<platform::Cookie> now = m_jar.all();
    // A lent cookie the hop jar no longer holds by identity was deleted by the answer.
    for (const platform::Cookie& lent : m_lent) {
        if (std::ranges::none_of(
                now, [&](const platform::Cookie& held) { return SameCookieIdentity(held, lent); }))
            shared.remove(lent);
    }
    // Any held cookie that matches no lent cookie field for field was added or changed by the
    // answer.
    for (const platform::Cookie& held : now) {
        const bool unchanged = std::ranges::any_of(
            m_lent, [&](const platform::Cookie& lent) { return SameCookieInEveryField(held, lent); });
        if (!unchanged)
            shared.set(held);
    }
}

} // namespace platform::browser

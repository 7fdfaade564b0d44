#pragma once

#include "platform/net/cookie_jar.h"

#include <QUrl>

#include <memory>
#include <vector>

namespace platform::browser {

// True when a load that a page at `initiator` started goes to another site than the page's: another
// scheme or another registrable domain.
bool IsCrossSite(const QUrl& initiator, const QUrl& target);

// Whether Chromium sends a cookie with a load a page on another site started: a Strict one never, a
// Lax or unmarked one with a GET navigation only.
bool SentCrossSite(const platform::Cookie& cookie, bool post);

// One hop of a cross-site load: a jar of its own that holds only the cookies that go with it; once the
// answer came, what it set or deleted there goes into the shared jar.
class CrossSiteHopJar {
  public:
    CrossSiteHopJar(const platform::CookieJar& shared, bool post);

    const platform::CookieJar& jar() const { return m_jar; }
    void carryChangesTo(platform::CookieJar& shared) const;

  private:
    platform::CookieJar m_jar;
    std::vector<platform::Cookie> m_lent;
};

} // namespace platform::browser

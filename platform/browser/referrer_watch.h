#pragma once
// The page side of the referrer policy: what a page states about it, read in its isolated world.

#include "platform/browser/referrer_policy.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace platform::browser {

// Runs in the isolated world of every main frame from document creation: keeps the content of each
// meta tag named referrer as the document takes it in (inserted, or its content changed; a later
// removal takes nothing back), and the last link clicked with its rel and referrerpolicy.
QString ReferrerWatchSource();

// Installs the click listener again after document.open() erased it.
QString ReferrerWatchReinstallCall();

// Answers the page's facts for a navigation to `link` ({metas, rel, policy}): the link's words only
// when the last link clicked goes there, which they then no longer serve.
QString ReferrerFactsCall(const QUrl& link);

// The facts of the call's answer, with the page's header policy.
PagePolicyFacts FactsFromReport(const QVariant& report, std::optional<ReferrerPolicy> header);

} // namespace platform::browser

#pragma once
// The Referer a browser sends with a request: the referrer policies, the ways pages state them, and the
// value each policy gives.

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace platform::browser {

enum class ReferrerPolicy {
    NoReferrer,
    NoReferrerWhenDowngrade,
    Origin,
    OriginWhenCrossOrigin,
    SameOrigin,
    StrictOrigin,
    StrictOriginWhenCrossOrigin,
    UnsafeUrl,
};

// What a page that states nothing gets.
constexpr ReferrerPolicy kDefaultReferrerPolicy = ReferrerPolicy::StrictOriginWhenCrossOrigin;

// Where a policy token comes from: the page's markup (a meta tag, a link's referrerpolicy) also takes
// the old words "never", "always", "default" and "origin-when-crossorigin"; a header does not.
enum class PolicySource { Header, Markup };

// One token, compared without case and not trimmed; nothing for a word that names no policy.
std::optional<ReferrerPolicy> ReferrerPolicyFromToken(const QString& token, PolicySource source);

// A Referrer-Policy header (several are joined with commas): the last token that names a policy.
std::optional<ReferrerPolicy> ReferrerPolicyFromHeader(const QByteArray& value);

// The policy of a page's act: the page's answer's header, overridden by each meta tag the page took in
// order (one that names no policy changes nothing), overridden by the link's rel=noreferrer or its
// referrerpolicy attribute.
struct PagePolicyFacts {
    std::optional<ReferrerPolicy> header;
    QStringList metaContents;
    QString linkRel;
    QString linkPolicy;
};
ReferrerPolicy PolicyOfAct(const PagePolicyFacts& facts);

// The Referer sent from a page at `referrer` to `target` under `policy`; empty for none. It never holds
// a fragment or user name and password; only an http or https page gives one; an address longer than
// 4096 characters is cut to its origin.
QByteArray ReferrerValue(const QUrl& referrer, ReferrerPolicy policy, const QUrl& target);

} // namespace platform::browser

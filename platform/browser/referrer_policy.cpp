/*
 * Parses referrer policy tokens from headers and markup, folds a page's stated policies into the
 * one that governs an act, and computes the Referer each policy gives. The token table serves both
 * parsers, and the origin, downgrade and address helpers serve only ReferrerValue. PolicyOfAct
 * sits between the page side and ReferrerValue: its result is the policy handed to the latter.
 */
#include "platform/browser/referrer_policy.h"

#include <QRegularExpression>

#include <array>

namespace platform::browser {
namespace {

// Longer addresses go as their origin.
constexpr qsizetype kLongestReferrer = 4096;

// One row of the token table: its spelling, the policy it names, and whether only markup accepts
// it.
struct Word {
    const char* text;
    ReferrerPolicy policy;
    bool markupOnly;
};

// Every spelling appears once, so the order of the rows never changes which policy a token gives;
// "default" follows kDefaultReferrerPolicy.
constexpr std::array kWords{
    Word{"no-referrer", ReferrerPolicy::NoReferrer, false},
    Word{"no-referrer-when-downgrade", ReferrerPolicy::NoReferrerWhenDowngrade, false},
    Word{"origin", ReferrerPolicy::Origin, false},
    Word{"origin-when-cross-origin", ReferrerPolicy::OriginWhenCrossOrigin, false},
    Word{"same-origin", ReferrerPolicy::SameOrigin, false},
    Word{"strict-origin", ReferrerPolicy::StrictOrigin, false},
    Word{"strict-origin-when-cross-origin", ReferrerPolicy::StrictOriginWhenCrossOrigin, false},
    Word{"unsafe-url", ReferrerPolicy::UnsafeUrl, false},
    Word{"never", ReferrerPolicy::NoReferrer, true},
    Word{"always", ReferrerPolicy::UnsafeUrl, true},
    Word{"default", kDefaultReferrerPolicy, true},
    Word{"origin-when-crossorigin", ReferrerPolicy::OriginWhenCrossOrigin, true},
};

// Only such an address can give a Referer; any other referrer yields none.
bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

int DefaultPort(const QUrl& url) {
    return url.scheme() == u"https" ? 443 : 80;
}

// An explicit default port counts as no port, so an https address with :443 and one without it
// compare alike.
int EffectivePort(const QUrl& url) {
    return url.port(DefaultPort(url));
}

// Scheme, host and effective port must all match: the http and https pages of one host are
// different origins.
bool IsSameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() && EffectivePort(a) == EffectivePort(b);
}

// A secure page's address never goes to a plain one under the strict policies.
bool IsDowngrade(const QUrl& referrer, const QUrl& target) {
    return referrer.scheme() == u"https" && target.scheme() != u"https";
}

// Scheme and host, the port only when it is not the scheme's default, then "/": for https on 443
// no port appears.
QByteArray OriginOf(const QUrl& url) {
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    // The effective port differs from the default only when the address states one, so port()
    // gives that stated port here.
    if (EffectivePort(url) != DefaultPort(url))
        origin.setPort(url.port());
    origin.setPath(QStringLiteral("/"));
    return origin.toEncoded();
}

// Drops the fragment and user info and spells an empty path "/"; query and path are kept.
QByteArray WholeAddressOf(const QUrl& url) {
    QUrl whole = url.adjusted(QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (whole.path().isEmpty())
        whole.setPath(QStringLiteral("/"));
    const QByteArray encoded = whole.toEncoded();
    // The limit is checked against the encoded bytes, so escapes count toward the 4096.
    return encoded.size() > kLongestReferrer ? OriginOf(url) : encoded;
}

} // namespace

std::optional<ReferrerPolicy> ReferrerPolicyFromToken(const QString& token, PolicySource source) {
    for (const Word& word : kWords) {
        // A header skips the old words, so "never" in a header names nothing.
        if (word.markupOnly && source != PolicySource::Markup)
            continue;
        if (token.compare(QLatin1String(word.text), Qt::CaseInsensitive) == 0)
            return word.policy;
    }
    return std::nullopt;
}

// Unknown tokens are skipped, so "foo, origin, bar" gives Origin; a value with no known token,
// empty included, gives nothing.
std::optional<ReferrerPolicy> ReferrerPolicyFromHeader(const QByteArray& value) {
    std::optional<ReferrerPolicy> last;
    for (const QByteArray& token : value.split(',')) {
        if (const auto policy =
                ReferrerPolicyFromToken(QString::fromLatin1(token.trimmed()), PolicySource::Header))
            last = policy;
    }
    return last;
}

// Start from the header or the default, let each meta tag that names a policy replace it in turn,
// then a rel of noreferrer beats everything, and otherwise a link's referrerpolicy that names one
// wins. Meta contents are not trimmed, so one with surrounding spaces names nothing.
ReferrerPolicy PolicyOfAct(const PagePolicyFacts& facts) {
    ReferrerPolicy policy = facts.header.value_or(kDefaultReferrerPolicy);
    for (const QString& content : facts.metaContents) {
        if (const auto stated = ReferrerPolicyFromToken(content, PolicySource::Markup))
            policy = *stated;
    }
    // The rel tokens are split at whitespace and matched without case, so "nofollow NoReferrer"
    // gives NoReferrer.
    const QStringList rel =
        facts.linkRel.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (rel.contains(QStringLiteral("noreferrer"), Qt::CaseInsensitive))
        return ReferrerPolicy::NoReferrer;
    return ReferrerPolicyFromToken(facts.linkPolicy, PolicySource::Markup).value_or(policy);
}

QByteArray ReferrerValue(const QUrl& referrer, ReferrerPolicy policy, const QUrl& target) {
    // Checked before the policy, so a page that is not http or https sends nothing even under
    // unsafe-url.
    if (!IsWebAddress(referrer))
        return {};
    const bool sameOrigin = IsSameOrigin(referrer, target);
    const bool downgrade = IsDowngrade(referrer, target);
    switch (policy) {
    case ReferrerPolicy::NoReferrer:
        return {};
    case ReferrerPolicy::NoReferrerWhenDowngrade:
        return downgrade ? QByteArray() : WholeAddressOf(referrer);
    case ReferrerPolicy::Origin:
        return OriginOf(referrer);
    case ReferrerPolicy::OriginWhenCrossOrigin:
        return sameOrigin ? WholeAddressOf(referrer) : OriginOf(referrer);
    case ReferrerPolicy::SameOrigin:
        return sameOrigin ? WholeAddressOf(referrer) : QByteArray();
    case ReferrerPolicy::StrictOrigin:
        return downgrade ? QByteArray() : OriginOf(referrer);
    case ReferrerPolicy::StrictOriginWhenCrossOrigin:
        // Same origin implies the same scheme, so this case never meets a downgrade; from https to
        // another origin over http it gives nothing, and to another https origin it gives only the
        // origin.
        if (sameOrigin)
            return WholeAddressOf(referrer);
        return downgrade ? QByteArray() : OriginOf(referrer);
    case ReferrerPolicy::UnsafeUrl:
        return WholeAddressOf(referrer);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace platform::browser

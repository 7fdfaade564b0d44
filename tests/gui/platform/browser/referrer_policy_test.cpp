/*
 * Checks the referrer rules against fixed tables. ReferrerValue builds the header's bytes from the
 * referring address, a policy and the target. ReferrerPolicyFromToken and ReferrerPolicyFromHeader
 * turn policy words into a ReferrerPolicy, and PolicyOfAct picks the policy of one act from a
 * page's facts. Each table-driven test loops over its cases under a SCOPED_TRACE, so a failing row
 * names its inputs in the output.
 */
#include "platform/browser/referrer_policy.h"

#include <gtest/gtest.h>

using platform::browser::PagePolicyFacts;
using platform::browser::PolicyOfAct;
using platform::browser::PolicySource;
using platform::browser::ReferrerPolicy;
using platform::browser::ReferrerPolicyFromHeader;
using platform::browser::ReferrerPolicyFromToken;
using platform::browser::ReferrerValue;

namespace {

// One row of the value table. The three strings are Latin-1 addresses made into QUrl in the loop,
// and an empty `sent` equals the empty QByteArray that ReferrerValue gives when no referrer goes.
struct ValueCase {
    const char* referrer;
    ReferrerPolicy policy;
    const char* target;
    const char* sent; // "" for none
};

} // namespace

// Every policy from a page to its own origin, to another site, and from https to http; never a
// fragment or a user name, an origin written with its port only when that is not the scheme's own.
TEST(ReferrerPolicy, ValueFollowsThePolicyAndTheTwoOrigins) {
    using P = ReferrerPolicy;
    // The page carries a user name, a password and a fragment, so every expected value shows them
    // stripped. Its port 8443 is not https's own, so the port stays in both `whole` and `origin`.
    const char* page = "https://u:p@a.localhost:8443/dir/page?q=1#part";
    const char* whole = "https://a.localhost:8443/dir/page?q=1";
    const char* origin = "https://a.localhost:8443/";
    const char* same = "https://a.localhost:8443/next";
    const char* cross = "https://b.localhost:8443/next";
    // An http target from the https page is a downgrade: the strict policies and
    // NoReferrerWhenDowngrade send nothing for it, while the others still send.
    const char* plain = "http://a.localhost:8080/next";
    const ValueCase cases[] = {
        {page, P::NoReferrer, same, ""},
        {page, P::NoReferrer, cross, ""},
        {page, P::NoReferrerWhenDowngrade, same, whole},
        {page, P::NoReferrerWhenDowngrade, cross, whole},
        {page, P::NoReferrerWhenDowngrade, plain, ""},
        {page, P::Origin, same, origin},
        {page, P::Origin, plain, origin},
        {page, P::OriginWhenCrossOrigin, same, whole},
        {page, P::OriginWhenCrossOrigin, cross, origin},
        {page, P::OriginWhenCrossOrigin, plain, origin},
        {page, P::SameOrigin, same, whole},
        {page, P::SameOrigin, cross, ""},
        {page, P::StrictOrigin, same, origin},
        {page, P::StrictOrigin, cross, origin},
        {page, P::StrictOrigin, plain, ""},
        {page, P::StrictOriginWhenCrossOrigin, same, whole},
        {page, P::StrictOriginWhenCrossOrigin, cross, origin},
        {page, P::StrictOriginWhenCrossOrigin, plain, ""},
        {page, P::UnsafeUrl, plain, whole},
        // Another port or scheme is another origin; the scheme's own port written out is the same one.
        {"http://a.localhost/p#f", P::StrictOriginWhenCrossOrigin, "http://a.localhost:8080/",
         "http://a.localhost/"},
        {"http://a.localhost/p", P::StrictOriginWhenCrossOrigin, "http://a.localhost:80/x",
         "http://a.localhost/p"},
        {"http://a.localhost/p", P::StrictOriginWhenCrossOrigin, "https://a.localhost/x",
         "http://a.localhost/"},
        {"https://a.localhost:443/p", P::Origin, "https://a.localhost/", "https://a.localhost/"},
        {"http://A.Localhost:8080", P::UnsafeUrl, "http://b.localhost/", "http://a.localhost:8080/"},
        // Only a web page gives a referrer.
        {"about:blank", P::UnsafeUrl, "http://a.localhost/", ""},
        {"data:text/html,x", P::UnsafeUrl, "http://a.localhost/", ""},
        {"", P::UnsafeUrl, "http://a.localhost/", ""},
    };
    for (const ValueCase& c : cases) {
        // The policy prints as its enum's integer, so a failing row is found by that number and
        // its two addresses.
        SCOPED_TRACE(std::string(c.referrer) + " -> " + c.target + " policy " +
                     std::to_string(int(c.policy)));
        EXPECT_EQ(ReferrerValue(QUrl(QString::fromLatin1(c.referrer)), c.policy,
                                QUrl(QString::fromLatin1(c.target))),
                  QByteArray(c.sent));
    }
}

// An address longer than 4096 characters goes as its origin, whatever the policy would send.
TEST(ReferrerPolicy, OverlongAddressIsCutToItsOrigin) {
    // The base has 21 characters, so `longest` is padded to 4096 characters in all and `longer` to
    // 4097, one past the limit.
    const QString base = QStringLiteral("http://a.localhost/p?");
    const QUrl longest(base + QString(4096 - base.size(), u'x'));
    const QUrl longer(base + QString(4097 - base.size(), u'x'));
    const QUrl target(QStringLiteral("http://a.localhost/next"));
    EXPECT_EQ(ReferrerValue(longest, ReferrerPolicy::UnsafeUrl, target), longest.toEncoded());
    // At 4097 characters even UnsafeUrl yields only the origin, yet NoReferrer still sends
    // nothing: the cut only shortens what the policy would have sent.
    EXPECT_EQ(ReferrerValue(longer, ReferrerPolicy::UnsafeUrl, target), QByteArray("http://a.localhost/"));
    EXPECT_EQ(ReferrerValue(longer, ReferrerPolicy::NoReferrer, target), QByteArray());
}

// Tokens in any case; the old words only in the page's markup; blanks around a token make it no policy.
TEST(ReferrerPolicy, TokensNameThePolicies) {
    // `policy` is nullopt when the token names no policy for that source.
    struct Case {
        const char* token;
        PolicySource source;
        std::optional<ReferrerPolicy> policy;
    };
    using P = ReferrerPolicy;
    // The old words (never, always, default, origin-when-crossorigin) map only under Markup and
    // give nullopt from a Header. A token is matched whole, so blanks around it or a comma list
    // fail.
    const Case cases[] = {
        {"no-referrer", PolicySource::Header, P::NoReferrer},
        {"No-Referrer", PolicySource::Markup, P::NoReferrer},
        {"no-referrer-when-downgrade", PolicySource::Header, P::NoReferrerWhenDowngrade},
        {"origin", PolicySource::Header, P::Origin},
        {"origin-when-cross-origin", PolicySource::Header, P::OriginWhenCrossOrigin},
        {"same-origin", PolicySource::Header, P::SameOrigin},
        {"strict-origin", PolicySource::Header, P::StrictOrigin},
        {"strict-origin-when-cross-origin", PolicySource::Header, P::StrictOriginWhenCrossOrigin},
        {"UNSAFE-URL", PolicySource::Header, P::UnsafeUrl},
        {"never", PolicySource::Markup, P::NoReferrer},
        {"always", PolicySource::Markup, P::UnsafeUrl},
        {"default", PolicySource::Markup, P::StrictOriginWhenCrossOrigin},
        {"origin-when-crossorigin", PolicySource::Markup, P::OriginWhenCrossOrigin},
        {"never", PolicySource::Header, std::nullopt},
        {"default", PolicySource::Header, std::nullopt},
        {" origin ", PolicySource::Markup, std::nullopt},
        {"origin, no-referrer", PolicySource::Markup, std::nullopt},
        {"", PolicySource::Markup, std::nullopt},
        {"bogus", PolicySource::Header, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(ReferrerPolicyFromToken(QString::fromLatin1(c.token), c.source), c.policy);
    }
}

// A header (or several, joined) takes the last token that names a policy; the meta tag's old words are
// no policy there.
TEST(ReferrerPolicy, HeaderTakesItsLastKnownToken) {
    // An unknown token after a known one is skipped rather than clearing the result, so the last
    // known token wins.
    EXPECT_EQ(ReferrerPolicyFromHeader("origin, bogus"), ReferrerPolicy::Origin);
    // Blanks around each comma-separated item are dropped here, unlike a single token given to
    // ReferrerPolicyFromToken.
    EXPECT_EQ(ReferrerPolicyFromHeader("no-referrer,  unsafe-url "), ReferrerPolicy::UnsafeUrl);
    EXPECT_EQ(ReferrerPolicyFromHeader("No-Referrer"), ReferrerPolicy::NoReferrer);
    EXPECT_EQ(ReferrerPolicyFromHeader("never"), std::nullopt);
    EXPECT_EQ(ReferrerPolicyFromHeader(""), std::nullopt);
}

// The page's header, then each meta tag it took that names a policy, then the link's own words.
TEST(ReferrerPolicy, ActTakesTheLinkThenTheMetaTagsThenTheHeader) {
    using P = ReferrerPolicy;
    // `facts` is built in order: the header's policy, the meta tags' contents in order, the link's
    // rel words, then the link's own policy words.
    struct Case {
        PagePolicyFacts facts;
        ReferrerPolicy policy;
    };
    // No facts gives StrictOriginWhenCrossOrigin. A meta "unsafe-url" beats a header's NoReferrer,
    // and a meta "default" beats a header's Origin. A "NoReferrer" word in rel, in any case, beats
    // the link's unsafe-url, but "noreferrerx" is no such word. A link policy naming nothing,
    // leading blank included, falls back to the meta's Origin, while "never" counts there.
    const Case cases[] = {
        {{}, P::StrictOriginWhenCrossOrigin},
        {{P::Origin, {}, {}, {}}, P::Origin},
        {{P::NoReferrer, {QStringLiteral("unsafe-url")}, {}, {}}, P::UnsafeUrl},
        {{std::nullopt, {QStringLiteral("origin"), QStringLiteral("bogus")}, {}, {}}, P::Origin},
        {{P::Origin, {QStringLiteral("default")}, {}, {}}, P::StrictOriginWhenCrossOrigin},
        {{P::UnsafeUrl, {}, QStringLiteral("nofollow NoReferrer"), QStringLiteral("unsafe-url")},
         P::NoReferrer},
        {{std::nullopt,
          {QStringLiteral("origin")},
          QStringLiteral("noreferrerx"),
          QStringLiteral("same-origin")},
         P::SameOrigin},
        {{std::nullopt, {QStringLiteral("origin")}, {}, QStringLiteral("bogus")}, P::Origin},
        {{std::nullopt, {QStringLiteral("origin")}, {}, QStringLiteral("never")}, P::NoReferrer},
        {{std::nullopt, {QStringLiteral("origin")}, {}, QStringLiteral(" same-origin")}, P::Origin},
    };
    // The trace joins the meta contents with blanks, then the rel and the link policy with "|".
    // The header's policy is not printed.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.facts.metaContents.join(u' ') + u'|' + c.facts.linkRel + u'|' + c.facts.linkPolicy)
                         .toStdString());
        EXPECT_EQ(PolicyOfAct(c.facts), c.policy);
    }
}

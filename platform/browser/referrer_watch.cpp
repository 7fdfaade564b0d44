/*
 * Supplies the page side of the referrer policy as script text and reads back what that script
 * reports. ReferrerWatchSource is run in the isolated world from document creation; it keeps the
 * referrer meta contents and the last clicked link on window functions. ReferrerFactsCall queries
 * them for one navigation, and FactsFromReport turns the answer, together with the header policy
 * from the answer, into the facts PolicyOfAct weighs. A facts call in a frame where the watch
 * never ran answers null rather than throwing.
 */
#include "platform/browser/referrer_watch.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace platform::browser {
namespace {

// Chromium applies a meta tag when it is inserted and when its name or content changes: an observer
// from document creation sees every one, those a script inserts and removes at once included.
const char kReferrerWatch[] = R"JS(
(function () {
  'use strict';
  var metas = [];
  var link = null;

  function isReferrerMeta(el) {
    return el.localName === 'meta' && el.namespaceURI === 'http://www.w3.org/1999/xhtml' &&
      /^referrer$/i.test(el.getAttribute('name') || '') && el.hasAttribute('content');
  }
  function takeTree(node) {
    if (node.nodeType !== Node.ELEMENT_NODE) return;
    if (isReferrerMeta(node)) metas.push(node.getAttribute('content'));
    if (!node.firstElementChild) return;
    var inner = node.getElementsByTagName('meta');
    for (var i = 0; i < inner.length; i++)
      if (isReferrerMeta(inner[i])) metas.push(inner[i].getAttribute('content'));
  }
  new MutationObserver(function (records) {
    records.forEach(function (r) {
      if (r.type === 'attributes') {
        if (r.target.isConnected && isReferrerMeta(r.target)) metas.push(r.target.getAttribute('content'));
        return;
      }
      for (var i = 0; i < r.addedNodes.length; i++) takeTree(r.addedNodes[i]);
    });
  }).observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['content', 'name'] });

  // Any click on a link counts, a script's too: each makes Chromium follow it.
  function install() {
    document.addEventListener('click', function (e) {
      var a = e.target instanceof Element ? e.target.closest('a[href], area[href]') : null;
      if (!a) return;
      var href = typeof a.href === 'string' ? a.href : a.href.baseVal;
      link = { href: href, rel: a.getAttribute('rel') || '', policy: a.getAttribute('referrerpolicy') || '' };
    }, true);
  }

  function same(a, b) {
    try { return new URL(a).href === new URL(b).href; } catch (e) { return false; }
  }

  window.__quorvelReferrerInstall = install;
  window.__quorvelReferrerFacts = function (address) {
    var facts = { metas: metas.slice(), rel: '', policy: '' };
    if (link && address && same(link.href, address)) {
      facts.rel = link.rel;
      facts.policy = link.policy;
      link = null;
    }
    return facts;
  };
  install();
})();
)JS";

} // namespace

QString ReferrerWatchSource() {
    return QString::fromUtf8(kReferrerWatch);
}

// Calls the install function the watch script left on window, which adds the click listener once
// more.
QString ReferrerWatchReinstallCall() {
    return QStringLiteral("window.__quorvelReferrerInstall();");
}

// JSON quotes and escapes the address, so whatever characters it holds reach the script as one
// string literal; "[0]" takes it out of the one-element array.
QString ReferrerFactsCall(const QUrl& link) {
    const QByteArray address = QJsonDocument::fromVariant(QVariantList{link.toString(QUrl::FullyEncoded)})
                                   .toJson(QJsonDocument::Compact);
    // The address goes in as JSON data, the first of an array.
    return QStringLiteral("(window.__quorvelReferrerFacts ? window.__quorvelReferrerFacts(") +
           QString::fromUtf8(address) + QStringLiteral("[0]) : null)");
}

// A null or non-object answer gives an empty map: no metas, empty rel and policy, so PolicyOfAct
// keeps the header policy or the default.
PagePolicyFacts FactsFromReport(const QVariant& report, std::optional<ReferrerPolicy> header) {
    const QVariantMap map = report.toMap();
    PagePolicyFacts facts;
    facts.header = header;
    // The script answers a plain array of strings, which comes back as a list of strings.
    facts.metaContents = map.value(QStringLiteral("metas")).toStringList();
    facts.linkRel = map.value(QStringLiteral("rel")).toString();
    facts.linkPolicy = map.value(QStringLiteral("policy")).toString();
    return facts;
}

} // namespace platform::browser

#pragma once

#include "platform/browser/referrer_policy.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>

namespace platform::browser {

// One main-frame load: a GET, or a POST when `post` is set (an empty body still posts).
struct PageRequest {
    QUrl url;
    bool post = false;
    QByteArray body;
    QList<QByteArray> headerLines; // "Name: value", without line ends
    // The page the load comes from; each hop sends the Referer `referrerPolicy` gives from it.
    QUrl referrer;
    ReferrerPolicy referrerPolicy = kDefaultReferrerPolicy;
    // The page that started the load (a link, a script, a form); empty for the program's own loads.
    QUrl initiator;
};

// What came back: the last response of the redirect chain, or the transport error.
struct PageResponse {
    QUrl finalUrl;
    long status = 0;
    QByteArray contentType; // the Content-Type header's value, as sent
    QByteArray body;
    // The answer's Referrer-Policy header: the policy of the page it holds.
    std::optional<ReferrerPolicy> referrerPolicy;
    // The Referer the last hop was sent with; a refresh sends it again.
    QUrl referrer;
    // The answer's Refresh header: Chromium sends the browser on as for a meta refresh.
    QByteArray refresh;
    bool transportOk = false;
    QString error;
};

// Header lines of a header text such as "Content-Type: application/x-www-form-urlencoded\r\n": split at
// CR and LF, blank lines dropped.
QList<QByteArray> SplitHeaderText(const QByteArray& text);

} // namespace platform::browser

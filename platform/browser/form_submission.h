#pragma once

#include "platform/browser/page_request.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace platform::browser {

struct FormEntry {
    QString name;
    QString value; // a file's name for a file field
    bool file = false;
    QByteArray fileType;
    QByteArray fileBytes;
};

// A form submission the page asked for, as the submit catcher reported it.
struct FormSubmission {
    QUrl action;
    QUrl source; // the document the form is in (a frame's, for a frame's form aimed at the page)
    QString method;  // "get" or "post"
    QString enctype; // "application/x-www-form-urlencoded", "multipart/form-data" or "text/plain"
    QString charset;
    // True when the page encoded the entries in `charset` already: each character of a name or value is
    // one byte, line breaks CR LF.
    bool encoded = false;
    QList<FormEntry> entries;
};

// Reads the catcher's report; an action that is not http or https gives an empty submission.
FormSubmission SubmissionFromScript(const QVariant& report);

// The request that sends `form` as a browser does: entries in the form's character set (line breaks
// made CR LF), urlencoded into the address for "get", or as the body in the form's encoding for "post".
PageRequest RequestForSubmission(const FormSubmission& form, const QUrl& referrer, const QByteArray& boundary);

// Form-urlencoded bytes: letters, digits and "*-._" kept, blank as "+", the rest as %XX.
QByteArray UrlEncodeFormBytes(const QByteArray& bytes);

} // namespace platform::browser

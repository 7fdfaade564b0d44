/*
 * Turns the submit catcher's report into a FormSubmission, then serialises that into a
 * PageRequest: for GET the urlencoded entries replace the address's query, for POST they become
 * the body as multipart, text/plain or urlencoded. Every name and value passes through Bytes,
 * which either takes the page's already-encoded characters byte for byte or encodes them in the
 * form's charset after making line breaks CR LF. The multipart boundary comes from the caller and
 * is used unchanged.
 */
#include "platform/browser/form_submission.h"

#include "platform/browser/page_charset.h"


namespace platform::browser {
namespace {

// First CR LF becomes LF, then any lone CR becomes LF, so each break is a single LF before all
// become CR LF: "a\rb\r\nc" gives "a\nb\nc", then "a\r\nb\r\nc". Skipping the first step would
// turn CR LF into CR CR LF.
QString NormaliseLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// A name or value of the form in its character set, line breaks CR LF.
QByteArray Bytes(const QString& text, const FormSubmission& form) {
    // For an encoded form each character holds one byte, so toLatin1 recovers those bytes and no
    // line-break change is made.
    return form.encoded ? text.toLatin1() : EncodeInCharset(NormaliseLineBreaks(text), form.charset);
}

QByteArray UrlEncodedEntries(const FormSubmission& form) {
    QByteArray out;
    for (const FormEntry& entry : form.entries) {
        // The separator goes only between entries, so no entries give an empty result.
        if (!out.isEmpty())
            out += '&';
        out += UrlEncodeFormBytes(Bytes(entry.name, form));
        out += '=';
        out += UrlEncodeFormBytes(Bytes(entry.value, form));
    }
    return out;
}

QByteArray MultipartName(const QString& name, const FormSubmission& form) {
    QByteArray bytes = Bytes(name, form);
    // A quote, CR or LF would end the quoted parameter or the header line, so each is
    // percent-escaped: a"b becomes a%22b.
    bytes.replace("\r", "%0D").replace("\n", "%0A").replace("\"", "%22");
    return bytes;
}

QByteArray MultipartEntries(const FormSubmission& form, const QByteArray& boundary) {
    QByteArray out;
    for (const FormEntry& entry : form.entries) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + MultipartName(entry.name, form) + '"';
        if (entry.file) {
            // A file part without a type gets the generic binary type.
            const QByteArray type = entry.fileType.isEmpty() ? "application/octet-stream" : entry.fileType;
            out += "; filename=\"" + MultipartName(entry.value, form) + "\"\r\nContent-Type: " + type +
                   "\r\n\r\n" + entry.fileBytes + "\r\n";
            continue;
        }
        out += "\r\n\r\n" + Bytes(entry.value, form) + "\r\n";
    }
    // The closing delimiter is the boundary with a trailing "--".
    out += "--" + boundary + "--\r\n";
    return out;
}

QByteArray PlainTextEntries(const FormSubmission& form) {
    QByteArray out;
    for (const FormEntry& entry : form.entries)
        out += Bytes(entry.name, form) + '=' + Bytes(entry.value, form) + "\r\n";
    return out;
}

} // namespace

FormSubmission SubmissionFromScript(const QVariant& report) {
    const QVariantMap map = report.toMap();
    FormSubmission form;
    const QUrl action(map.value(QStringLiteral("action")).toString());
    // A refused action returns a default submission, so its empty action marks it.
    if (action.scheme() != u"http" && action.scheme() != u"https")
        return form;
    form.action = action;
    form.source = QUrl(map.value(QStringLiteral("source")).toString());
    // Method and enctype are lower-cased here because RequestForSubmission compares them in lower
    // case.
    form.method = map.value(QStringLiteral("method")).toString().toLower();
    form.enctype = map.value(QStringLiteral("enctype")).toString().toLower();
    form.charset = map.value(QStringLiteral("charset")).toString();
    form.encoded = map.value(QStringLiteral("encoded")).toBool();
    for (const QVariant& item : map.value(QStringLiteral("entries")).toList()) {
        const QVariantList fields = item.toList();
        // Entries with fewer than two fields are skipped; five or more mark a file, with its type
        // in field 3 and its bytes, one per character, in field 4.
        if (fields.size() < 2)
            continue;
        FormEntry entry;
        entry.name = fields[0].toString();
        entry.value = fields[1].toString();
        if (fields.size() >= 5) {
            entry.file = true;
            entry.fileType = fields[3].toString().toLatin1();
            entry.fileBytes = fields[4].toString().toLatin1();
        }
        form.entries.append(entry);
    }
    return form;
}

PageRequest RequestForSubmission(const FormSubmission& form, const QUrl& referrer, const QByteArray& boundary) {
    PageRequest request;
    request.referrer = referrer;
    request.url = form.action;
    // Any method other than "post", an empty one included, is sent as GET, replacing the whole
    // query and dropping the fragment.
    if (form.method != u"post") {
        request.url.setQuery(QString::fromLatin1(UrlEncodedEntries(form)));
        request.url.setFragment({});
        return request;
    }
    request.post = true;
    if (form.enctype == u"multipart/form-data") {
        request.body = MultipartEntries(form, boundary);
        request.headerLines.append("Content-Type: multipart/form-data; boundary=" + boundary);
    } else if (form.enctype == u"text/plain") {
        request.body = PlainTextEntries(form);
        request.headerLines.append("Content-Type: text/plain");
    } else {
        request.body = UrlEncodedEntries(form);
        request.headerLines.append("Content-Type: application/x-www-form-urlencoded");
    }
    return request;
}

// Each byte stands alone, so multibyte text stays exact: UTF-8 "a b/é" becomes "a+b%2F%C3%A9".
QByteArray UrlEncodeFormBytes(const QByteArray& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : bytes) {
        // The unsigned cast keeps bytes above 0x7F from sign-extending, so byte >> 4 indexes hex
        // within 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
        if (kept) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace platform::browser

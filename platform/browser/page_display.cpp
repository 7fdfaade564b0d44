/*
 * Decides whether Chromium displays a media type and whether a body fits the data address
 * setContent builds, decodes page bytes in their charset, and builds the layer's fallback error
 * page.
 */
#include "platform/browser/page_display.h"

#include "platform/browser/page_charset.h"
#include "platform/codepage932.h"

#include <QStringDecoder>

#include <string_view>

namespace platform::browser {
namespace {

// Chromium's longest address; a little is kept back for its own canonical form.
constexpr qsizetype kMaxAddressChars = 2 * 1024 * 1024 - 1024;

// The unreserved characters cost one address character each; every other byte costs three as %XX.
bool KeptByPercentEncoding(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

bool IsDisplayableType(const QByteArray& mediaType) {
    // Prefix and suffix tests accept whole families: image/png and application/rss+xml both count.
    return mediaType.startsWith("text/") || mediaType.startsWith("image/") || mediaType.endsWith("+xml") ||
           mediaType == "application/xml" || mediaType == "application/json" ||
           mediaType == "application/javascript";
}

bool FitsDataAddress(const QByteArray& bytes, const QByteArray& mimeType) {
    // Starts from the fixed "data:," and the type: for "text/html" that is 6 + 9 = 15, then each
    // byte adds 1 or 3, and the loop stops once over the limit.
    qsizetype length = static_cast<qsizetype>(std::string_view("data:,").size()) + mimeType.size();
    for (const char c : bytes) {
        length += KeptByPercentEncoding(c) ? 1 : 3;
        if (length > kMaxAddressChars)
            return false;
    }
    return true;
}

QString DecodePageText(const QByteArray& bytes, const QByteArray& charset) {
    const QString name = QString::fromLatin1(charset);
    if (IsShiftJisName(name))
        return platform::SjisToQString(
            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    // An empty charset means UTF-8; an unknown name gives an invalid decoder and a UTF-8 fallback.
    QStringDecoder decoder(name.isEmpty() ? "UTF-8" : name.toLatin1().constData());
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

QByteArray ErrorPage(const QString& reason) {
    // The reason is HTML-escaped so it shows as text and cannot add markup.
    return "<html><head><title>Page not loaded</title></head><body><p>" + reason.toHtmlEscaped().toUtf8() +
           "</p></body></html>";
}

} // namespace platform::browser

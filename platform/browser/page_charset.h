#pragma once

#include <QByteArray>
#include <QString>

namespace platform::browser {

// The media type of a Content-Type value, lower-cased; empty when the value names none (no type/subtype).
QByteArray MediaTypeOf(const QByteArray& contentType);
// The charset parameter of a Content-Type value, unquoted; empty when there is none.
QByteArray CharsetOfContentType(const QByteArray& contentType);
// The charset a page declares in a meta tag within its first 4096 bytes; empty when none.
QByteArray SniffMetaCharset(const QByteArray& html);

// True for the names code page 932 goes by.
bool IsShiftJisName(const QString& charset);
// Text in `charset`: code page 932 through our own table, UTF-8 directly, others through Qt's
// converters; a character the set cannot hold becomes a numeric character reference, as browsers send it.
QByteArray EncodeInCharset(const QString& text, const QString& charset);

} // namespace platform::browser

#pragma once

#include <QByteArray>
#include <QString>

namespace platform::browser {

// True when Chromium shows a document of this media type instead of downloading it.
bool IsDisplayableType(const QByteArray& mediaType);

// True when setContent can take `bytes` as `mimeType`: it builds a percent-encoded data address, and
// Chromium refuses one over 2 MB.
bool FitsDataAddress(const QByteArray& bytes, const QByteArray& mimeType);

// The page's text in `charset` (code page 932 through our own table, UTF-8 when the set is empty or
// unknown), for writing it into a document.
QString DecodePageText(const QByteArray& bytes, const QByteArray& charset);

// The reason a load fails when the page is larger than the layer can take or show.
inline constexpr char kPageTooLargeText[] = "The page is too large to be shown.";

// The layer's page for a load that failed, naming the reason.
QByteArray ErrorPage(const QString& reason);

} // namespace platform::browser

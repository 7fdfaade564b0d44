/*
 * Turns a block of header text into its non-blank lines, kept untrimmed.
 */
#include "platform/browser/page_request.h"

namespace platform::browser {

QList<QByteArray> SplitHeaderText(const QByteArray& text) {
    QList<QByteArray> lines;
    QByteArray normalised = text;
    // A CRLF pair becomes two breaks, and the empty piece between them is dropped below.
    normalised.replace('\r', '\n');
    for (const QByteArray& line : normalised.split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

} // namespace platform::browser

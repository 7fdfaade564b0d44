#include "textutil/controls/richediturl.h"

#include "platform/process_start.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

// An address runs over printable ASCII up to a blank, a quote or an angle bracket; a trailing
// punctuation mark belongs to the sentence, not to the address.
const QRegularExpression& AddressPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"((https?://|ftp://|mailto:|www\.)[!#-;=?-~]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

int WithoutTrailingPunctuation(const QString& text, int start, int length) {
    static const QString trailing = QStringLiteral(".,;:!?)]}'");
    while (length > 0 && trailing.contains(text.at(start + length - 1)))
        --length;
    return length;
}

} // namespace

QList<WebAddressSpan> FindWebAddresses(const QString& text) {
    QList<WebAddressSpan> found;
    // Every address holds a colon or "www."; text without either (an emptied box at start among them)
    // needs no pattern engine.
    if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1String("www."), Qt::CaseInsensitive))
        return found;
    auto it = AddressPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const int start = static_cast<int>(m.capturedStart());
        if (start > 0 && text.at(start - 1).unicode() < 0x80 && text.at(start - 1).isLetterOrNumber())
            continue;
        const int length = WithoutTrailingPunctuation(text, start, static_cast<int>(m.capturedLength()));
        if (length > m.capturedLength(1))
            found.append({start, length});
    }
    return found;
}

TRichEditURL::TRichEditURL(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, &TRichEditURL::markAddresses);
}

void TRichEditURL::markAddresses() {
    addresses = FindWebAddresses(toPlainText());
    QList<ExtraSelection> marks;
    for (const WebAddressSpan& span : addresses) {
        ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(span.start);
        mark.cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        mark.format.setFontUnderline(true);
        mark.format.setForeground(palette().link());
        marks.append(mark);
    }
    setExtraSelections(marks);
}

int TRichEditURL::characterAt(const QPoint& viewportPos) const {
    const QPoint docPos = viewportPos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int caret = document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
    if (caret < 0)
        return -1;
    QTextCursor atCaret(document());
    atCaret.setPosition(caret);
    // The caret lies before the character hit on its left half and after it on its right half.
    return viewportPos.x() < cursorRect(atCaret).x() ? caret - 1 : caret;
}

void TRichEditURL::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        const int at = characterAt(e->position().toPoint());
        for (const WebAddressSpan& span : addresses) {
            if (at < span.start || at >= span.start + span.length)
                continue;
            QTextCursor selection(document());
            selection.setPosition(span.start);
            selection.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
            setTextCursor(selection);
            const QString address = selection.selectedText();
            emit OnURLClick(address);
            // Only http and https addresses are handed on; the platform refuses every other scheme.
            if (OpenLinks)
                platform::OpenAddressInBrowser(address.toStdString());
            e->accept();
            return;
        }
    }
    QTextEdit::mousePressEvent(e);
}

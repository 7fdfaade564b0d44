#include "widgets/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// The text on one line: every character that would begin a new line becomes a blank.
QString OneLine(QString text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case 0x85:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

// More characters than any line of any screen shows, few enough to measure at each repaint: a text
// may be an answer's size long.
constexpr qsizetype kMostShownCharacters = 4096;

// What one line can show of the text: its start on one line, and "…" where it was cut, as characters
// without width (joiners, combining marks) fill no line.
QString ShownLine(const QString& text) {
    if (text.size() <= kMostShownCharacters)
        return OneLine(text);
    qsizetype shown = kMostShownCharacters;
    if (text.at(shown - 1).isHighSurrogate())
        --shown;
    return OneLine(text.left(shown)) + QChar(0x2026);
}

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::sizeHint() const {
    const QMargins frame = contentsMargins();
    const int extra = 2 * margin();
    return {fontMetrics().horizontalAdvance(ShownLine(text())) + extra + frame.left() + frame.right(),
            fontMetrics().height() + extra + frame.top() + frame.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(ShownLine(text()), Qt::ElideRight, textArea().width(), Qt::TextSingleLine);
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    if (shownText() != text())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textArea(),
                          QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), shownText(), foregroundRole());
}

QRect ElidedLabel::textArea() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

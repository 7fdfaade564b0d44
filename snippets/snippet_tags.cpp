/*
 * Builds the HTML strings that the snippet editor's tag buttons insert: wrapping pairs for
 * emphasis, headings, centring, markers, font sizes, colours and links, and a whole paragraph for
 * an image. Each value placed in a double-quoted attribute goes through EscapeAttribute. Pairs
 * that need a selection carry a flag that the memo's wrap operation checks before it edits. Style
 * values such as sizes and colours are built as strings and passed into span pairs.
 */
#include "snippets/snippet_tags.h"

#include <array>

namespace snippets {

namespace {

// The value is escaped but the name is not, so names must be fixed literals.
QString Attribute(const QString& name, const QString& value) {
    return name + QStringLiteral("=\"") + EscapeAttribute(value) + QStringLiteral("\"");
}

// Every span pair needs a selection, so marker, size and colour buttons do nothing on an empty
// selection.
TagPair Span(const QString& style) {
    return {QStringLiteral("<span style=\"") + style + QStringLiteral("\">"), QStringLiteral("</span>"),
            true};
}

TagPair Plain(const char* name, bool needsSelection) {
    const QString tag = QString::fromLatin1(name);
    return {QStringLiteral("<") + tag + QStringLiteral(">"), QStringLiteral("</") + tag + QStringLiteral(">"),
            needsSelection};
}

// Left, and any value outside the enum, gives left alignment.
QString AlignStyle(ImagePosition position) {
    switch (position) {
    case ImagePosition::Center:
        return QStringLiteral("text-align:center");
    case ImagePosition::Right:
        return QStringLiteral("text-align:right");
    case ImagePosition::Left:
        break;
    }
    return QStringLiteral("text-align:left");
}

} // namespace

TagPair WrapTagsOf(WrapTag tag) {
    switch (tag) {
    case WrapTag::Strong:
        return Plain("strong", true);
    case WrapTag::Bold:
        return Plain("b", true);
    case WrapTag::Underline:
        return Plain("u", true);
    case WrapTag::Strike:
        // Strike, Center and the headings may be used with no selection; the caret then ends up
        // between the tags.
        return Plain("s", false);
    case WrapTag::Center:
        return {QStringLiteral("<div align=\"center\">"), QStringLiteral("</div>"), false};
    case WrapTag::H3:
        return Plain("h3", false);
    case WrapTag::H4:
        return Plain("h4", false);
    case WrapTag::H5:
        return Plain("h5", false);
    case WrapTag::Marker:
        break;
    }
    // Reached by Marker and by any value that matches no case.
    return Span(QStringLiteral("background-color: #ffff00;"));
}

QString FontSizeValue(int index) {
    static const std::array<const char*, 7> sizes = {"xx-small", "x-small", "small",   "medium",
                                                     "large",    "x-large", "xx-large"};
    // Out-of-range indexes give an empty string, for example -1 for a combo box with nothing
    // selected.
    if (index < 0 || index >= static_cast<int>(sizes.size()))
        return {};
    // Index 3, for example, gives "medium".
    return QString::fromLatin1(sizes[static_cast<std::size_t>(index)]);
}

TagPair FontSizeTags(const QString& size) {
    return Span(QStringLiteral("font-size: ") + size + QStringLiteral(";"));
}

QString ColourValue(const QColor& colour) {
    // Each channel is two hex digits padded with zeros, then upper-cased, so red 255, green 8,
    // blue 0 gives "#FF0800".
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TagPair FontColourTags(const QColor& colour) {
    return Span(QStringLiteral("color: ") + ColourValue(colour) + QStringLiteral(";"));
}

TagPair LinkTags(const QString& address, bool newWindow) {
    QString start = QStringLiteral("<a ") + Attribute(QStringLiteral("href"), address);
    // The target attribute is a fixed literal and needs no escaping.
    if (newWindow)
        start += QStringLiteral(" target=\"_blank\"");
    // A link always needs a selection to serve as its text.
    return {start + QStringLiteral(">"), QStringLiteral("</a>"), true};
}

QString ImageHtml(const ImageSpec& image) {
    QString tag = QStringLiteral("<img ") + Attribute(QStringLiteral("src"), image.address);
    // Width and height are written whenever sized is set, even when empty, and always in escaped
    // form.
    if (image.sized) {
        tag += QStringLiteral(" ") + Attribute(QStringLiteral("width"), image.width);
        tag += QStringLiteral(" ") + Attribute(QStringLiteral("height"), image.height);
    }
    if (!image.alt.isEmpty())
        tag += QStringLiteral(" ") + Attribute(QStringLiteral("alt"), image.alt);
    tag += QStringLiteral(" />");
    // The paragraph carries the alignment, because the img tag itself has no align attribute here.
    return QStringLiteral("<p style=\"") + AlignStyle(image.position) + QStringLiteral("\">") + tag +
           QStringLiteral("</p>");
}

// Each character is examined once, so the "&" of a reference this function produces is never
// escaped again. Single quotes and ">" pass through unchanged.
QString EscapeAttribute(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('&'))
            escaped += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            escaped += QStringLiteral("&quot;");
        else if (c == QLatin1Char('<'))
            escaped += QStringLiteral("&lt;");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace snippets

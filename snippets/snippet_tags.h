#pragma once

#include <QColor>
#include <QString>

// The HTML that the snippet editor's tag buttons put into its memo. Values that go into attribute
// values are escaped, so a quote in an address or an alt text cannot end the attribute early.
namespace snippets {

struct TagPair {
    QString start;
    QString end;
    bool needsSelection = false;
};

enum class WrapTag { Strong, Bold, Underline, Strike, Center, H3, H4, H5, Marker };

TagPair WrapTagsOf(WrapTag tag);

// "xx-small" ... "xx-large" for the font-size picker's list index 0 to 6; empty for another index.
QString FontSizeValue(int index);
TagPair FontSizeTags(const QString& size);
// "#" and red, green and blue as two upper-case hexadecimal digits each.
QString ColourValue(const QColor& colour);
TagPair FontColourTags(const QColor& colour);
TagPair LinkTags(const QString& address, bool newWindow);

enum class ImagePosition { Left, Center, Right };

struct ImageSpec {
    QString address; // already trimmed
    bool sized = false;
    QString width;
    QString height;
    QString alt; // as typed; left out when empty
    ImagePosition position = ImagePosition::Left;
};

// The image tag inside its aligned paragraph.
QString ImageHtml(const ImageSpec& image);

// "&", double quote and "<" as character references.
QString EscapeAttribute(const QString& value);

} // namespace snippets

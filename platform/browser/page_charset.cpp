/*
 * Reads a charset from a Content-Type value or a page's meta tag, and encodes text into a named
 * charset. Shift_JIS names go through the code page 932 table one code point at a time; other
 * names go through QStringEncoder, with unknown names falling back to UTF-8. A character the
 * target cannot hold becomes a decimal numeric character reference.
 */
#include "platform/browser/page_charset.h"

#include "platform/codepage932.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace platform::browser {
namespace {

QByteArray NumericReference(char32_t codePoint) {
    // Decimal form: U+1F600 becomes "&#128512;".
    return "&#" + QByteArray::number(static_cast<quint32>(codePoint)) + ';';
}

} // namespace

QByteArray MediaTypeOf(const QByteArray& contentType) {
    static const QRegularExpression typeAndSubtype(
        QStringLiteral(R"(^[!#$%&'*+.^_`|~0-9a-z-]+/[!#$%&'*+.^_`|~0-9a-z-]+$)"));
    // Only the part before the first ';' counts, lower-cased before matching: "Text/HTML;
    // charset=x" gives "text/html", and "text" alone gives empty.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return typeAndSubtype.match(QString::fromLatin1(type)).hasMatch() ? type : QByteArray();
}

QByteArray CharsetOfContentType(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    // Index 0 is the media type, so parameters start at 1.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        if (part.toLower().startsWith("charset=")) {
            // 8 is the length of "charset="; quotes are removed only when they enclose the value,
            // so "\"utf-8\"" gives utf-8.
            QByteArray value = part.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

QByteArray SniffMetaCharset(const QByteArray& html) {
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the pattern sees the raw bytes whatever the
    // page's encoding; the name ends at the first character outside the allowed set.
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(html.left(4096)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

bool IsShiftJisName(const QString& charset) {
    static const QStringList names = {QStringLiteral("shift_jis"), QStringLiteral("shift-jis"),
                                      QStringLiteral("sjis"),      QStringLiteral("x-sjis"),
                                      QStringLiteral("windows-31j"), QStringLiteral("cp932"),
                                      QStringLiteral("ms_kanji"),  QStringLiteral("csshiftjis")};
    // Trimmed and lower-cased first, so " Shift_JIS" matches.
    return names.contains(charset.trimmed().toLower());
}

QByteArray EncodeInCharset(const QString& text, const QString& charset) {
    if (IsShiftJisName(charset)) {
        QByteArray out;
        for (const char32_t codePoint : text.toUcs4()) {
            out += platform::CodePage932CanHold(codePoint)
                       ? QByteArray::fromStdString(platform::QStringToSjis(QString::fromUcs4(&codePoint, 1)))
                       : NumericReference(codePoint);
        }
        return out;
    }
    // An empty or unknown charset name gives an invalid encoder, and the text goes out as UTF-8.
    QStringEncoder whole(charset.toLatin1().constData());
    if (!whole.isValid())
        return text.toUtf8();
    const QByteArray encoded = whole.encode(text);
    if (!whole.hasError())
        return encoded;
    QByteArray out;
    // The error flag covers everything an encoder has seen, so each code point gets its own
    // encoder and only the characters that fail become references.
    for (const char32_t codePoint : text.toUcs4()) {
        const QString one = QString::fromUcs4(&codePoint, 1);
        QStringEncoder single(charset.toLatin1().constData());
        const QByteArray bytes = single.encode(one);
        out += single.hasError() ? NumericReference(codePoint) : bytes;
    }
    return out;
}

} // namespace platform::browser

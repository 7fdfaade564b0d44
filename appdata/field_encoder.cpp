/*
 * Converts widget text to code page 932 and, per field, collects the characters the conversion
 * cannot hold, plus the fields holding a backslash and "n". TakeText turns both collections into
 * one report and empties them. ReportLostCharacters shows that report in a warning box when it is
 * not empty.
 */
#include "appdata/field_encoder.h"

#include "platform/codepage932.h"
#include "widgets/message_box.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace appdata {

std::string FieldEncoder::Encode(const QString& text, const QString& field) {
    return Note(text, field, false);
}

std::string FieldEncoder::EncodeSecret(const QString& text, const QString& field) {
    return Note(text, field, true);
}

std::string FieldEncoder::Note(const QString& text, const QString& field, bool secret) {
    const QStringList lost = platform::CharactersCodePage932CannotHold(text);
    // With nothing lost the field is not noted, so a field whose texts all convert stays out of
    // the report.
    if (lost.isEmpty())
        return platform::QStringToSjis(text);
    auto noted =
        std::find_if(fields.begin(), fields.end(), [&field](const Field& f) { return f.name == field; });
    // A field is noted once, with the secret flag of its first lossy text; a later call for the
    // same name with another flag does not change it.
    if (noted == fields.end())
        noted = fields.insert(fields.end(), {field, {}, secret});
    // One field may be given several texts (the lines of a box); each character is told once.
    for (const QString& character : lost) {
        if (!noted->lost.contains(character))
            noted->lost += character;
    }
    return platform::QStringToSjis(text);
}

void FieldEncoder::NoteBackslashN(const QString& field) {
    if (!backslashN.contains(field))
        backslashN << field;
}

QString FieldEncoder::TakeText() {
    QStringList parts;
    if (!fields.empty()) {
        QStringList lines{QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:")};
        // std::exchange empties the list before the loop, so a second call has no lost-character
        // part; a secret field is named without its characters.
        for (const Field& field : std::exchange(fields, {}))
            lines << (field.secret ? field.name : QStringLiteral("%1 (%2)").arg(field.name, field.lost));
        parts << lines.join(QLatin1Char('\n'));
    }
    if (!backslashN.isEmpty()) {
        const QStringList named = std::exchange(backslashN, {});
        parts << QStringLiteral("「\\n」(バックスラッシュと n) はファイルの形式上改行を表すため、"
                                "読み込み時に改行になります:\n") +
                     named.join(QLatin1Char('\n'));
    }
    // With both parts the text is the lost-character block, a blank line, then the backslash-n
    // block; with neither it is empty.
    return parts.join(QStringLiteral("\n\n"));
}

void ReportLostCharacters(QWidget* parent, const QString& title, FieldEncoder& encoder) {
    if (const QString text = encoder.TakeText(); !text.isEmpty())
        widgets::msgbox::Show(parent, {widgets::msgbox::Kind::Warning, title, text});
}

} // namespace appdata

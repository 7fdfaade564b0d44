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
    if (lost.isEmpty())
        return platform::QStringToSjis(text);
    auto noted =
        std::find_if(fields.begin(), fields.end(), [&field](const Field& f) { return f.name == field; });
    if (noted == fields.end())
        noted = fields.insert(fields.end(), {field, {}, secret});
    // One field may be given several texts (the lines of a box); each character is told once.
    for (const QString& character : lost) {
        if (!noted->lost.contains(character))
            noted->lost += character;
    }
    return platform::QStringToSjis(text);
}

QString FieldEncoder::TakeText() {
    if (fields.empty())
        return {};
    QStringList lines{QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:")};
    for (const Field& field : std::exchange(fields, {}))
        lines << (field.secret ? field.name : QStringLiteral("%1 (%2)").arg(field.name, field.lost));
    return lines.join(QLatin1Char('\n'));
}

void ReportLostCharacters(QWidget* parent, const QString& title, FieldEncoder& encoder) {
    if (const QString text = encoder.TakeText(); !text.isEmpty())
        widgets::msgbox::Show(parent, {widgets::msgbox::Kind::Warning, title, text});
}

} // namespace appdata

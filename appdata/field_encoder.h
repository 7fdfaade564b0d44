#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QWidget;

// Widget text on its way into a Shift-JIS file. What code page 932 cannot hold is written as "?", as
// the code page has it; the fields where that happened are kept, so that the save tells them once.
namespace appdata {

class FieldEncoder {
  public:
    // The text in code page 932; the field is noted with the characters it lost.
    std::string Encode(const QString& text, const QString& field);
    // The same for a password or a token: the field is noted without its characters.
    std::string EncodeSecret(const QString& text, const QString& field);

    // Notes a field whose text holds a backslash and "n", which its file stores as a line break.
    void NoteBackslashN(const QString& field);

    // "Shift-JIS で表せない文字を「?」に置き換えて保存しました:" and each field on a line of its own,
    // with its lost characters; then, after a blank line, the fields whose backslash and "n" will read
    // back as a line break; "" when there is neither. The fields are forgotten.
    QString TakeText();

  private:
    struct Field {
        QString name;
        QString lost; // each character once, in the order met
        bool secret = false;
    };
    std::string Note(const QString& text, const QString& field, bool secret);

    std::vector<Field> fields;
    QStringList backslashN;
};

// One warning box naming the fields that lost characters, when there are any.
void ReportLostCharacters(QWidget* parent, const QString& title, FieldEncoder& encoder);

} // namespace appdata

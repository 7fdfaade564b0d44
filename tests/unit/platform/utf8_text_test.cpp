#include "platform/utf8_text.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// What an editor saves: kana and kanji next to line ends, blanks, markup, other kana, letters; emoji too.
TEST(Utf8Text, AnEditorsUtf8TextIsTold) {
    for (const QString& text :
         {QStringLiteral("猫"), QStringLiteral("ニュース\r\n"), QStringLiteral("<p>写真</p>"),
          QStringLiteral("\"FC2\",\"日記\""), QStringLiteral("趣味 music"), QStringLiteral("30°と猫"),
          QStringLiteral("猫😟\r\n"), QStringLiteral("猫Blog\r\n"), QStringLiteral("犬cafe")}) {
        EXPECT_TRUE(platform::LooksLikeUtf8Text(Utf8(text))) << text.toStdString();
    }
}

// Shift-JIS that is valid UTF-8 by chance (kanji pairs with a letter as the second trail byte, half-width
// katakana pairs), ASCII, broken UTF-8 and characters code page 932 cannot hold are not.
TEST(Utf8Text, OtherBytesAreNot) {
    const std::string texts[] = {
        "",
        "plain ASCII\r\n",
        "\xE4\xBF\x90\x46\r\n",             // 菫色 in Shift-JIS
        "\xE8\x8B\x94\x6B(java)",           // 闍婆(java)
        "\xD0\xB0\r\n\xC3\xB7\r\n",         // ﾐｰ, ﾃｷ
        "\xE7\x8C",                         // a cut sequence
        "\xC0\xAF",                         // an overlong "/"
        "\xED\xA0\x80",                     // a surrogate
        Utf8(QStringLiteral("한국어\r\n")), // no code page 932 text
        Utf8(QStringLiteral("°±×")),        // two-byte characters alone prove nothing
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(platform::LooksLikeUtf8Text(text)) << testing::PrintToString(text);
}

} // namespace

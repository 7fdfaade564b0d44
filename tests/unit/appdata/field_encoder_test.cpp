#include "appdata/field_encoder.h"

#include <gtest/gtest.h>

using appdata::FieldEncoder;

namespace {

const QString kHeader = QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:");

TEST(FieldEncoder, TextTheCodePageHoldsIsConvertedAndNothingIsTold) {
    FieldEncoder fields;
    EXPECT_EQ(fields.Encode(QStringLiteral("日記 ｶﾅ ①"), QStringLiteral("備考")),
              "\x93\xFA\x8B\x4C \xB6\xC5 \x87\x40");
    EXPECT_EQ(fields.TakeText(), QString());
}

// Each character the code page cannot hold is one "?" (an emoji too), and the field is told once with each
// lost character once, however many texts it gave; a secret's characters are not shown.
TEST(FieldEncoder, FieldsThatLostCharactersAreToldOnceEach) {
    FieldEncoder fields;
    EXPECT_EQ(fields.Encode(QStringLiteral("a€b😀"), QStringLiteral("ツイート文")), "a?b?");
    EXPECT_EQ(fields.EncodeSecret(QStringLiteral("p✓"), QStringLiteral("パスワード")), "p?");
    EXPECT_EQ(fields.Encode(QStringLiteral("plain"), QStringLiteral("備考")), "plain");
    EXPECT_EQ(fields.Encode(QStringLiteral("€한😀"), QStringLiteral("ツイート文")), "???");
    EXPECT_EQ(fields.TakeText(), kHeader + QStringLiteral("\nツイート文 (€😀한)\nパスワード"));
    EXPECT_EQ(fields.TakeText(), QString());
}

// A field whose backslash and "n" its file stores as a line break is told after the lost characters,
// once however often it is noted.
TEST(FieldEncoder, FieldsWhoseBackslashNReadsBackAsABreakAreToldAfterTheLostCharacters) {
    const QString breaks = QStringLiteral(
        "「\\n」(バックスラッシュと n) はファイルの形式上改行を表すため、読み込み時に改行になります:");
    FieldEncoder fields;
    fields.NoteBackslashN(QStringLiteral("データ"));
    fields.NoteBackslashN(QStringLiteral("データ"));
    EXPECT_EQ(fields.TakeText(), breaks + QStringLiteral("\nデータ"));
    EXPECT_EQ(fields.Encode(QStringLiteral("€"), QStringLiteral("名称")), "?");
    fields.NoteBackslashN(QStringLiteral("データ"));
    EXPECT_EQ(fields.TakeText(),
              kHeader + QStringLiteral("\n名称 (€)\n\n") + breaks + QStringLiteral("\nデータ"));
    EXPECT_EQ(fields.TakeText(), QString());
}

} // namespace

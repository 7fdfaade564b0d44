/*
 * Tests the form bodies and setting checks of the URL-shortening feature, plus the free-report
 * input check and the category list file. LoginBody and ShortenBody build form-encoded bodies from
 * Shift-JIS input: the password is trimmed, and labels are cut by characters and sent as
 * percent-encoded UTF-8. FirstSettingsFault checks server name, PHP URL, password, then the
 * running script. It returns the first fault and calls the script checker only once the other
 * three pass. KeepCategoryFile returns the category list, writing its default entry only into an
 * existing empty file.
 */
#include "sources/free_report_checks.h"
#include "sources/shorten_category.h"
#include "sources/shorten_script.h"
#include "sources/shorten_settings_check.h"

#include "tests/unit/platform/temp_folder.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// "あ" in Shift-JIS and the percent-encoding of its UTF-8 bytes; a full-width blank in Shift-JIS.
const std::string kA = "\x82\xA0";
const std::string kAEncoded = "%E3%81%82";
const std::string kFullWidthBlank = "\x81\x40";

// Joins times copies of text, giving an empty string for zero.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(ShortenLoginBody, PasswordTrimmedAndEncodedWithItsAmpersand) {
    // The tab, spaces and CR LF around the password are trimmed. The inner space becomes +, and &
    // and = are percent-encoded.
    EXPECT_EQ(shorten::LoginBody(" \tpa&ss=w rd\r\n"), "password=pa%26ss%3Dw+rd");
    EXPECT_EQ(shorten::LoginBody(""), "password=");
}

TEST(ShortenFormBody, LabelsCutByCharactersAndSentInUtf8) {
    struct Case {
        std::string category;
        std::string memo;
        std::string expected;
    };
    // The category is cut to 20 characters and the memo to 100. Twenty-five 'あ' become twenty,
    // each sent as the three encoded UTF-8 bytes of kAEncoded. A blank category is not trimmed and
    // goes out as ++.
    const Case cases[] = {
        {"", "", "orgurl=http%3A%2F%2Fx.localhost%2Fa%3Fb%3D1%26c&cate=&memo="},
        {"abcdefghijklmnopqrstuvwxy", "m",
         "orgurl=http%3A%2F%2Fx.localhost%2Fa%3Fb%3D1%26c&cate=abcdefghijklmnopqrst&memo=m"},
        {Repeat(kA, 25), Repeat(kA, 105),
         "orgurl=http%3A%2F%2Fx.localhost%2Fa%3Fb%3D1%26c&cate=" + Repeat(kAEncoded, 20) +
             "&memo=" + Repeat(kAEncoded, 100)},
        {"  ", "a b", "orgurl=http%3A%2F%2Fx.localhost%2Fa%3Fb%3D1%26c&cate=++&memo=a+b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shorten::ShortenBody("http://x.localhost/a?b=1&c", c.category, c.memo), c.expected)
            << c.category;
}

TEST(ShortenSettingsCheck, FirstFaultInOrderAndTheCheckOnlyLast) {
    struct Case {
        shorten::Settings settings;
        bool scriptRuns;
        shorten::SettingsFault expected;
        bool checked;
    };
    const Case cases[] = {
        {{kFullWidthBlank + " ", "nothing", ""}, false, shorten::SettingsFault::ServerName, false},
        {{"srv", "ftp://HTTP.localhost/", ""}, false, shorten::SettingsFault::PhpUrl, false},
        {{"srv", "http://s.localhost/", " \t\r\n"}, false, shorten::SettingsFault::PhpPass, false},
        {{"srv", " http://s.localhost/\t", "pw"}, false, shorten::SettingsFault::ScriptDown, true},
        {{"srv", "http://s.localhost/", "pw"}, true, shorten::SettingsFault::None, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        // Records every URL the check asks about and answers with the case's scripted result.
        const auto fault = shorten::FirstSettingsFault(c.settings, [&](const std::string& url) {
            asked.push_back(url);
            return c.scriptRuns;
        });
        EXPECT_EQ(fault, c.expected) << c.settings.phpUrl;
        EXPECT_EQ(asked,
                  c.checked ? std::vector<std::string>{"http://s.localhost/"} : std::vector<std::string>{});
    }
}

TEST(ShortenSettingsCheck, ScriptDownMessageHasFiveLinesSeparatedByCarriageReturns) {
    const QString message = shorten::SettingsFaultMessage(shorten::SettingsFault::ScriptDown);
    EXPECT_FALSE(message.contains(QLatin1Char('\n')));
    // The five message lines are separated by CR alone; the check above rules out any LF.
    EXPECT_EQ(message.split(QLatin1Char('\r')),
              (QStringList{QStringLiteral("サーバー上の短縮スクリプトは正常動作していません."),
                           QStringLiteral("①PHP設置URLの入力間違い."),
                           QStringLiteral("②PHP未対応のサーバーを使用."),
                           QStringLiteral("③PHPファイルが正常にアップロードされていない."),
                           QStringLiteral("等の原因が考えられます。")}));
}

TEST(FreeReportChecks, ReferrerIdThenKeywordWithFullWidthBlanksAsBlank) {
    // Two full-width blanks count as an empty referrer ID. The ID is checked before the keyword,
    // so an empty pair reports the ID.
    EXPECT_EQ(FirstFreeReportFault(kFullWidthBlank + kFullWidthBlank, "kw"), FreeReportFault::ReferrerId);
    EXPECT_EQ(FirstFreeReportFault("", ""), FreeReportFault::ReferrerId);
    EXPECT_EQ(FirstFreeReportFault("123", " " + kFullWidthBlank), FreeReportFault::Keyword);
    EXPECT_EQ(FirstFreeReportFault("123", kA), FreeReportFault::None);
    EXPECT_EQ(FreeReportFaultMessage(FreeReportFault::ReferrerId),
              QStringLiteral("紹介者IDを入力してください."));
    EXPECT_EQ(FreeReportFaultMessage(FreeReportFault::Keyword),
              QStringLiteral("無料レポート検索キーワードを入力してください."));
}

TEST(ShortenCategoryFile, MissingFileStaysMissing) {
    TempFolder folder;
    const auto file = folder / "category.lst";
    // A missing file yields the default entry but is not created.
    EXPECT_EQ(shorten::KeepCategoryFile(file), appdata::StringList{shorten::kNoCategory});
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ShortenCategoryFile, EmptyFileGetsTheOneEntry) {
    TempFolder folder;
    const auto file = folder / "category.lst";
    WriteAll(file, "");
    EXPECT_EQ(shorten::KeepCategoryFile(file), appdata::StringList{shorten::kNoCategory});
    // An existing empty file gets the one entry written, ending in CR LF.
    EXPECT_EQ(ReadAll(file), "\x96\xA2\x91\x49\x91\xF0\r\n");
}

TEST(ShortenCategoryFile, LinesKeptAndFileUntouched) {
    TempFolder folder;
    const auto file = folder / "category.lst";
    const std::string bytes = "news\n" + kA + "\r\n\r\n";
    WriteAll(file, bytes);
    // LF and CR LF both end lines, and the empty line before the last CR LF is kept as an empty
    // entry. The file is only read, so its bytes stay as written.
    EXPECT_EQ(shorten::KeepCategoryFile(file), (appdata::StringList{"news", kA, ""}));
    EXPECT_EQ(ReadAll(file), bytes);
}

} // namespace

/*
 * Tests the helpers shared by the blog posting engines. These are the caption-to-kind table, the
 * form body builders, text helpers that cut titles and pad dates, conversion between page charsets
 * and row bytes, and the search of a category drop-down for one option.
 */
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_table.h"
#include "blogs/blog_engine_text.h"

#include <gtest/gtest.h>

// Captions match byte for byte. A trailing blank, a change of letter case, a leading blank or a
// doubled inner blank each give nothing. BlogKindCaption maps each kind back to the same caption.
TEST(BlogEngineTable, CaptionsSelectTheirKindExactly) {
    const std::pair<std::string, std::optional<BlogKind>> cases[] = {
        {"FC2", BlogKind::FC2},
        {"Seesaa", BlogKind::Seesaa},
        {"\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41", BlogKind::LD1},
        {"JUGEM", BlogKind::JUGEM},
        {"\x94\x45\x8e\xd2", BlogKind::NINJA},
        {"\x83\x41\x83\x81\x81\x5b\x83\x6f\x83\x75\x83\x8d\x83\x4f", BlogKind::AMEBLO},
        {"WordPress \xca\xde\xb0\xbc\xde\xae\xdd\x33.6.1", BlogKind::WP3_6_1},
        {"MT \xca\xde\xb0\xbc\xde\xae\xdd\x35.2.7", BlogKind::MT5_2_7},
        {"269g", BlogKind::G269},
        {"\x83\x52\x83\x52\x83\x8d\x83\x4f", BlogKind::COCOLOG},
        {"\x83\x84\x83\x76\x83\x8d\x83\x4f", BlogKind::YAPLOG},
        {"FC2 ", std::nullopt},
        {"fc2", std::nullopt},
        {" Seesaa", std::nullopt},
        {"MT  \xca\xde\xb0\xbc\xde\xae\xdd\x35.2.7", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [caption, kind] : cases) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(BlogKindOf(caption), kind);
        if (kind) {
            EXPECT_EQ(BlogKindCaption(*kind), caption);
        }
    }
}

// Names and values are joined as given with no further encoding, so already escaped text such as
// "%26" stays as it is.
TEST(BlogEngineForm, UrlencodedBodyJoinsPairsInOrder) {
    EXPECT_EQ(UrlencodedBody({{"a", "1"}, {"entry%5Bx%5D", ""}, {"c", "%26"}}), "a=1&entry%5Bx%5D=&c=%26");
    EXPECT_EQ(UrlencodedBody({}), "");
}

// Each part has only a Content-Disposition header followed by the raw value bytes, and the body
// ends with the closing boundary.
TEST(BlogEngineForm, MultipartBodyPutsValuesInAsTheyAre) {
    EXPECT_EQ(MultipartBody("XYZ", {{"title", "\xA4\xA2&+"}, {"file", ""}}),
              "--XYZ\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n\xA4\xA2&+\r\n"
              "--XYZ\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\n\r\n--XYZ--\r\n");
}

// Sixty characters alternate between double-byte and single-byte. The default limit of 50 keeps 25
// pairs, which is 75 bytes, and a limit of 40 keeps 60 bytes, so the limit counts characters, not
// bytes.
TEST(BlogEngineText, TitleIsCutToFiftyCharactersCountingDoubleByteOnes) {
    std::string sixty;
    for (int i = 0; i < 30; ++i)
        sixty += "\x82\xa0"
                 "a";
    const std::string cut = CutTitle(sixty);
    EXPECT_EQ(cut, sixty.substr(0, 75));
    EXPECT_EQ(CutTitle(sixty, 40), sixty.substr(0, 60));
    EXPECT_EQ(CutTitle("short"), "short");
}

TEST(BlogEngineText, SwitchIsOnWhenItsTrimmedTextIsNotEmpty) {
    EXPECT_TRUE(SwitchIsOn("1"));
    EXPECT_TRUE(SwitchIsOn(" x\t"));
    EXPECT_FALSE(SwitchIsOn(""));
    EXPECT_FALSE(SwitchIsOn(" \t\r\n"));
}

// The width is a minimum, so 12 at width 2 and 2024 at width 4 come back unchanged.
TEST(BlogEngineText, DateFieldsArePaddedToTheirWidthOnly) {
    EXPECT_EQ(PaddedDigits(5, 2), "05");
    EXPECT_EQ(PaddedDigits(12, 2), "12");
    EXPECT_EQ(PaddedDigits(2024, 4), "2024");
    EXPECT_EQ(PaddedDigits(0, 2), "00");
}

// Pages are converted into row bytes. A byte that is invalid UTF-8 gives nullopt instead of a
// partial text.
TEST(BlogEngineText, PageThatDoesNotDecodeGivesNothing) {
    EXPECT_EQ(PageToSjis("ok \xE3\x81\x82", BlogCharset::Utf8), std::optional<std::string>("ok \x82\xa0"));
    EXPECT_EQ(PageToSjis("bad \x80 byte", BlogCharset::Utf8), std::nullopt);
    EXPECT_EQ(PageToSjis("\xA4\xA2", BlogCharset::EucJp), std::optional<std::string>("\x82\xa0"));
}

// UTF-8 values are percent-encoded with upper-case hex, a blank becomes '+', and even '~' is
// escaped. Letters and digits pass unchanged.
TEST(BlogEngineText, FormValuesAreEncodedInTheServicesSet) {
    EXPECT_EQ(EncodeFormValue("\x82\xa0 &+=%~", BlogCharset::Utf8), "%E3%81%82+%26%2B%3D%25%7E");
    EXPECT_EQ(EncodeFormValue("\x82\xa0", BlogCharset::EucJp), "%A4%A2");
    EXPECT_EQ(EncodeFormValue("abc123", BlogCharset::Utf8), "abc123");
}

// Only options between the list marker and the next end marker count. The word is searched with
// letter case kept in the whole option text, up to the next option. So "12" or "selected" also
// match, and "Music" hits the first option holding it, before "Musical". An empty word finds
// nothing.
TEST(BlogEngineCategory, FirstOptionHoldingTheWordIsChosen) {
    const std::string page =
        "x<OPTION value=1>Top</SELECT><select name=entry[category]>\n<OPTION value=0>None\n"
        "<OPTION value=12 selected>Music\n<OPTION value=15>Musical\n</SELECT><OPTION value=9>Later";
    const CategoryListMarkers markers{"name=entry[category]", "</SELECT>", "<OPTION"};
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Music", " value=12 selected>Music\n"},
        {"selected", " value=12 selected>Music\n"},
        {"12", " value=12 selected>Music\n"},
        {"Musical", " value=15>Musical\n"},
        {"music", std::nullopt},
        {"Top", std::nullopt},
        {"Later", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [word, option] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(FindCategoryOption(page, markers, word), option);
    }
    EXPECT_EQ(FindCategoryOption("no list here", markers, "Music"), std::nullopt);
}

// Only blanks and ASCII control characters are trimmed, and when nothing is left the fallback is
// returned.
TEST(BlogEngineText, TrimmedTextOrTheFallbackWhenNothingIsLeft) {
    const std::pair<std::string, std::string> cases[] = {
        {" Music\t", "Music"}, {"a b", "a b"},           {"\x01\x1f", "none"}, {" \r\n", "none"},
        {"", "none"},          {"\x81\x40", "\x81\x40"}, // a full-width blank is text, not a blank
    };
    for (const auto& [text, trimmed] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TrimmedOr(text, "none"), trimmed);
    }
}

// Only a double-quoted value is read and trimmed. An unquoted value gives an empty string.
TEST(BlogEngineText, OptionValueIsTheTrimmedQuotedValue) {
    EXPECT_EQ(OptionValue(" value=\" 7 \">Music\n"), "7");
    EXPECT_EQ(OptionValue(" selected value=\"12\" class=\"x\">A"), "12");
    EXPECT_EQ(OptionValue(" value=12>Music"), "");
    EXPECT_EQ(OptionValue(">No value"), "");
}

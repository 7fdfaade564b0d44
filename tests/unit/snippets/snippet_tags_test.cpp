/*
 * Tests the snippet editor's HTML helpers and input checks. It covers wrap tag pairs and whether
 * they need a selection, font sizes by list index, colours, links, and image markup with escaped
 * attribute values. It also covers the address and blank checks on typed input, and the preview
 * page, including writing it to disk. Each tag helper returns a TagPair whose start and end
 * strings are compared in full here.
 */
#include "snippets/snippet_inputs.h"
#include "snippets/snippet_preview.h"
#include "snippets/snippet_tags.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

using namespace snippets;

namespace {

TEST(SnippetTags, WrapTable) {
    struct Case {
        WrapTag tag;
        const char* start;
        const char* end;
        bool needsSelection;
    };
    // In this table only Strike, Center, H3 and H5 are marked as not needing a selection.
    const Case cases[] = {
        {WrapTag::Strong, "<strong>", "</strong>", true},
        {WrapTag::Bold, "<b>", "</b>", true},
        {WrapTag::Underline, "<u>", "</u>", true},
        {WrapTag::Strike, "<s>", "</s>", false},
        {WrapTag::Center, "<div align=\"center\">", "</div>", false},
        {WrapTag::H3, "<h3>", "</h3>", false},
        {WrapTag::H5, "<h5>", "</h5>", false},
        {WrapTag::Marker, "<span style=\"background-color: #ffff00;\">", "</span>", true},
    };
    for (const Case& c : cases) {
        const TagPair pair = WrapTagsOf(c.tag);
        EXPECT_EQ(pair.start, QString::fromLatin1(c.start));
        EXPECT_EQ(pair.end, QString::fromLatin1(c.end));
        EXPECT_EQ(pair.needsSelection, c.needsSelection) << c.start;
    }
}

// Indices 0 to 6 give the seven CSS size keywords, with 3 as medium. Index 7 lies past the list
// and gives an empty string.
TEST(SnippetTags, FontSizesByListIndex) {
    EXPECT_EQ(FontSizeValue(0), QStringLiteral("xx-small"));
    EXPECT_EQ(FontSizeValue(3), QStringLiteral("medium"));
    EXPECT_EQ(FontSizeValue(6), QStringLiteral("xx-large"));
    EXPECT_TRUE(FontSizeValue(7).isEmpty());
    EXPECT_EQ(FontSizeTags(QStringLiteral("large")).start,
              QStringLiteral("<span style=\"font-size: large;\">"));
}

TEST(SnippetTags, ColourIsUpperCaseHex) {
    // Each channel is written as two upper-case hex digits with its leading zero kept: 0x0C gives
    // 0C, so the colour reads #AB0CFF.
    EXPECT_EQ(ColourValue(QColor(0xAB, 0x0C, 0xFF)), QStringLiteral("#AB0CFF"));
    EXPECT_EQ(FontColourTags(QColor(0, 0, 0)).start, QStringLiteral("<span style=\"color: #000000;\">"));
}

TEST(SnippetTags, LinkWithAndWithoutNewWindow) {
    EXPECT_EQ(LinkTags(QStringLiteral("http://a.jp/"), false).start,
              QStringLiteral("<a href=\"http://a.jp/\">"));
    // A new window only adds target="_blank" to the start tag; the end tag is the same either way.
    EXPECT_EQ(LinkTags(QStringLiteral("http://a.jp/"), true).start,
              QStringLiteral("<a href=\"http://a.jp/\" target=\"_blank\">"));
    EXPECT_EQ(LinkTags(QStringLiteral("http://a.jp/"), true).end, QStringLiteral("</a>"));
}

TEST(SnippetTags, AttributeValuesAreEscaped) {
    // Only &, " and < are escaped; > and ' are kept as typed.
    EXPECT_EQ(EscapeAttribute(QStringLiteral("a&b\"c<d>e'")), QStringLiteral("a&amp;b&quot;c&lt;d>e'"));
    EXPECT_EQ(LinkTags(QStringLiteral("http://a.jp/?x=1&y=\"2\""), false).start,
              QStringLiteral("<a href=\"http://a.jp/?x=1&amp;y=&quot;2&quot;\">"));
}

TEST(SnippetTags, ImageInItsParagraph) {
    ImageSpec image;
    image.address = QStringLiteral("http://i.jp/a.png");
    // By default the image is left-aligned and carries neither width, height nor alt.
    EXPECT_EQ(ImageHtml(image),
              QStringLiteral("<p style=\"text-align:left\"><img src=\"http://i.jp/a.png\" /></p>"));
    image.sized = true;
    image.width = QStringLiteral("120");
    image.height = QStringLiteral("80");
    image.alt = QStringLiteral("say \"cheese\" & <smile>");
    image.position = ImagePosition::Right;
    // Turning sized on adds width and height in that order, and a non-empty alt is escaped the
    // same way as a link address.
    EXPECT_EQ(ImageHtml(image),
              QStringLiteral("<p style=\"text-align:right\"><img src=\"http://i.jp/a.png\" "
                             "width=\"120\" height=\"80\" alt=\"say &quot;cheese&quot; &amp; "
                             "&lt;smile>\" /></p>"));
    // Turning sized off drops width and height even though both values are still set, and an empty
    // alt adds no attribute.
    image.sized = false;
    image.alt.clear();
    image.position = ImagePosition::Center;
    EXPECT_EQ(ImageHtml(image),
              QStringLiteral("<p style=\"text-align:center\"><img src=\"http://i.jp/a.png\" /></p>"));
}

TEST(SnippetInputs, LinkAddressNeedsTenBytesAndAChange) {
    EXPECT_FALSE(IsLinkAddressAccepted(QStringLiteral("http://")));
    EXPECT_FALSE(IsLinkAddressAccepted(QStringLiteral("http://ab")));  // 9 bytes
    EXPECT_TRUE(IsLinkAddressAccepted(QStringLiteral("http://abc")));  // 10 bytes
    EXPECT_TRUE(IsLinkAddressAccepted(QStringLiteral("http://日本"))); // 7 + 4 bytes
    EXPECT_FALSE(IsLinkAddressAccepted(QStringLiteral("http:/日")));   // 6 + 2 bytes
}

TEST(SnippetInputs, ImageAddressNeedsTenTrimmedBytesAndHttp) {
    EXPECT_TRUE(IsImageAddressAccepted(QStringLiteral("http://a.b")));
    EXPECT_FALSE(IsImageAddressAccepted(QStringLiteral("  http://a  ")));
    EXPECT_FALSE(IsImageAddressAccepted(QStringLiteral("ftp://a.b/c.png")));
    EXPECT_FALSE(IsImageAddressAccepted(QStringLiteral("HTTP://A.B/C.PNG")));
}

TEST(SnippetInputs, TrimsAndBlankTests) {
    EXPECT_EQ(TrimBlanksAndControls(QStringLiteral("\t name \r\n")), QStringLiteral("name"));
    // Full-width spaces lie outside the trimmed range and stay.
    EXPECT_EQ(TrimBlanksAndControls(QStringLiteral("　全角　")), QStringLiteral("　全角　"));
    // Only U+0000 to U+0020 go; other blanks and text outside Shift-JIS stay as typed.
    EXPECT_EQ(TrimBlanksAndControls(QString::fromUtf8("\x01\xc2\xa0\xf0\x9f\x98\x80 a\x7f\x1f")),
              QString::fromUtf8("\xc2\xa0\xf0\x9f\x98\x80 a\x7f"));
    // Text made only of blanks and controls trims to an empty string.
    EXPECT_EQ(TrimBlanksAndControls(QStringLiteral(" \t ")), QString());
    // Unlike the trim, IsBlankZ treats full-width spaces as blank.
    EXPECT_TRUE(IsBlankZ(QStringLiteral(" 　 ")));
    EXPECT_FALSE(IsBlankZ(QStringLiteral(" x ")));
}

TEST(SnippetPreview, PageFrameAroundTheLines) {
    // Each LF in the input becomes <br />. The frame lines end in CR LF, but the body content gets
    // no line end before </body>.
    EXPECT_EQ(PreviewPage("a\nb\n"),
              "<html>\r\n<head>\r\n</head>\r\n<body>\r\na<br />b<br /></body>\r\n</html>\r\n");
    EXPECT_EQ(PreviewPage(""), "<html>\r\n<head>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n");
}

TEST(SnippetPreview, WriteCreatesTheFolderAndReportsFailure) {
    TempFolder folder;
    const auto file = folder / "preview" / "index.html";
    ASSERT_TRUE(WritePreviewPage(file, "page"));
    EXPECT_EQ(ReadAll(file), "page");
    // A file in the folder's place makes creating the folder fail, so the write returns false.
    WriteAll(folder / "blocker", "x");
    EXPECT_FALSE(WritePreviewPage(folder / "blocker" / "index.html", "page"));
}

} // namespace

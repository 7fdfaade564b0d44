/*
 * Tests the FC2 engine's page readers. They find which editor form a page carries, the page
 * charset, a category's value, the admin or control host, the newest entry link, and the sign-in
 * body.
 */
#include "appdata/service_settings.h"
#include "blogs/blog_fc2_engine.h"

#include <gtest/gtest.h>

// A quoted newentry form means the newer editor. An unquoted entry form is the older editor, UTF-8
// when a charset=utf-8 meta is present and EUC-JP otherwise. A quoted entry form alone is not
// recognized.
TEST(Fc2Engine, EditorKindFromItsMarkers) {
    EXPECT_EQ(Fc2EditorOf("<form name=\"newentry\" name=entry>"), Fc2Editor::Newer);
    EXPECT_EQ(
        Fc2EditorOf("<meta content=\"text/html; charset=utf-8\" http-equiv=Content-Type><FORM name=entry>"),
        Fc2Editor::OlderUtf8);
    EXPECT_EQ(Fc2EditorOf("<FORM name=entry>"), Fc2Editor::OlderEucJp);
    EXPECT_EQ(Fc2EditorOf("<form name=\"entry\">"), std::nullopt);
}

// Only meta lines inside the head are read. A charset outside the head is ignored and UTF-8 is
// assumed.
TEST(Fc2Engine, PageCharsetFromTheMetaLinesOfItsHead) {
    EXPECT_EQ(Fc2PageCharset("<HEAD>\n<META content=\"text/html; charset=EUC-JP\">\n</HEAD>"),
              BlogCharset::EucJp);
    EXPECT_EQ(Fc2PageCharset("<head>\n<meta charset=utf-8>\n</head>"), BlogCharset::Utf8);
    EXPECT_EQ(Fc2PageCharset("<head><title>x</title></head><body>charset=euc-jp</body>"), BlogCharset::Utf8);
}

// Falls back to "0" when the word is empty or not found.
TEST(Fc2Engine, CategoryValueOfTheUpperCaseOption) {
    const std::string page =
        "<SELECT name=entry[category]>\n<OPTION value=0>None\n<OPTION value=12 selected>Music\n</SELECT>";
    EXPECT_EQ(Fc2CategoryValue(page, "Music"), "12");
    EXPECT_EQ(Fc2CategoryValue(page, "None"), "0");
    EXPECT_EQ(Fc2CategoryValue(page, ""), "0");
    EXPECT_EQ(Fc2CategoryValue(page, "Jazz"), "0");
}

// The choice follows the configured fc2BlogAdmin, so changing that address changes which page
// addresses select it.
TEST(Fc2Engine, AdminHostWhenTheAddressHoldsItsLeadingLabels) {
    appdata::ServiceSettings services;
    EXPECT_EQ(Fc2AdminOrControl(services, "http://admin.blog.fc2.com/control.php?mode=editor"),
              services.fc2BlogAdmin);
    EXPECT_EQ(Fc2AdminOrControl(services, "http://control.blog.fc2.com/control.php"),
              services.fc2BlogControl);
    services.fc2BlogAdmin = "http://admin.blog.fc2.localhost:8080";
    EXPECT_EQ(Fc2AdminOrControl(services, "http://admin.blog.fc2.localhost:8080/control.php"),
              services.fc2BlogAdmin);
}

// Links before the oldlog_list marker are skipped and the scheme is dropped from the result. A
// list with no link gives nothing.
TEST(Fc2Engine, NewestEntryOnlyAfterTheListMarker) {
    EXPECT_EQ(
        Fc2NewestEntry("<a href=\"http://help/\"><div class=\"oldlog_list\"><a href=\"http://b/e-2.html\">"),
        std::optional<std::string>("b/e-2.html"));
    EXPECT_EQ(Fc2NewestEntry("<a href=\"http://help/\">no list"), std::nullopt);
    EXPECT_EQ(Fc2NewestEntry("<div class=\"oldlog_list\"></div>"), std::nullopt);
}

// The id and password are form-encoded the same way, and the rest of the body is fixed.
TEST(Fc2Engine, SignInBodyEncodesIdAndPasswordAlike) {
    EXPECT_EQ(Fc2SignInBody("a&b", "p+q=%"),
              "email=a%26b&pass=p%2Bq%3D%25&image.x=57&image.y=24&done=%25ref%25");
}

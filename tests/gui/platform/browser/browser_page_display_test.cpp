#include "platform/browser/page_display.h"

#include <gtest/gtest.h>

using namespace platform::browser;

// setContent's data address grows by three characters for every byte that is percent-encoded, so
// Japanese text reaches Chromium's 2 MB limit at a third of the size of ASCII.
TEST(BrowserPageDisplay, DataAddressLimitCountsThePercentEncoding) {
    struct Case {
        char byte;
        qsizetype count;
        bool fits;
    };
    const Case cases[] = {
        {'a', 2'000'000, true},   {'a', 2'100'000, false}, {'\xA4', 690'000, true},
        {'\xA4', 700'000, false}, {' ', 700'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(static_cast<unsigned char>(c.byte)) << " x " << c.count);
        EXPECT_EQ(FitsDataAddress(QByteArray(c.count, c.byte), "text/html;charset=EUC-JP"), c.fits);
    }
}

TEST(BrowserPageDisplay, OnlyDocumentsChromiumShowsAreDisplayable) {
    for (const char* type :
         {"text/html", "text/plain", "application/xhtml+xml", "image/gif", "application/json"})
        EXPECT_TRUE(IsDisplayableType(type)) << type;
    for (const char* type : {"application/octet-stream", "application/zip", "application/pdf"})
        EXPECT_FALSE(IsDisplayableType(type)) << type;
}

TEST(BrowserPageDisplay, PageTextIsDecodedFromItsCharacterSet) {
    const QString text = QStringLiteral("保存 ok");
    EXPECT_EQ(DecodePageText("\xCA\xDD\xC2\xB8 ok", "EUC-JP"), text);
    EXPECT_EQ(DecodePageText("\x95\xDB\x91\xB6 ok", "Shift_JIS"), text);
    EXPECT_EQ(DecodePageText("\x95\xDB\x91\xB6 ok", "x-sjis"), text);
    EXPECT_EQ(DecodePageText(text.toUtf8(), "UTF-8"), text);
    // No set, or one nobody knows: UTF-8.
    EXPECT_EQ(DecodePageText(text.toUtf8(), ""), text);
    EXPECT_EQ(DecodePageText(text.toUtf8(), "x-unheard-of"), text);
}

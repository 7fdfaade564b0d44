/*
 * Checks that GetSource hands back the bytes the server sent and not Chromium's reading of them,
 * and that an EUC-JP page is shown in its own character set. GetSource returns false and leaves
 * its argument as it was when no page is held, including after ReCreateBrowser drops the old one.
 * It throws BrowserError for a document that is not a page, such as an image.
 */
#include "browser_fixture.h"

#include "platform/browser/browser_error.h"

// The page source is the bytes the server sent, whatever Chromium makes of them.
TEST_F(BrowserFixture, GetSourceReturnsServedBytesUnchanged) {
    struct Case {
        std::string host;
        std::string path;
        std::string bytes;
    };
    const Case cases[] = {
        {"site.localhost", "/upper", fakes::BrowserFake::UpperPage()},
        {"euc.localhost", "/form", fakes::BrowserFake::EucFormPage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(routines->WaitNavigate(url(c.host, c.path)));
        // Seeded with text so that a call that wrote nothing fails the equality check below.
        std::string html = "before";
        EXPECT_TRUE(routines->GetSource(html));
        EXPECT_EQ(html, c.bytes);
    }
    // Parsing and writing out again would lower-case this tag and escape the ampersand, so these
    // checks make sure the served page keeps what would show such a rewrite.
    EXPECT_NE(fakes::BrowserFake::UpperPage().find("<OPTION value=12 selected>"), std::string::npos);
    EXPECT_NE(fakes::BrowserFake::UpperPage().find("a=1&b=2"), std::string::npos);
}

TEST_F(BrowserFixture, EucPageIsShownInItsOwnCharacterSet) {
    ASSERT_TRUE(routines->WaitNavigate(url("euc.localhost", "/form")));
    EXPECT_EQ(pageValue(QStringLiteral("document.characterSet")).toString(), QStringLiteral("EUC-JP"));
    EXPECT_EQ(pageValue(QStringLiteral("document.getElementsByName('save')[0].value")).toString(),
              QStringLiteral("保存"));
    EXPECT_EQ(pageValue(QStringLiteral("location.href")).toString(),
              QString::fromStdString(url("euc.localhost", "/form")));
}

// With no WaitNavigate before it, the call has no page to read.
TEST_F(BrowserFixture, GetSourceWithoutDocumentLeavesHtmlAndSaysSo) {
    std::string html = "previous page";
    EXPECT_FALSE(routines->GetSource(html));
    EXPECT_EQ(html, "previous page");
}

TEST_F(BrowserFixture, GetSourceAfterReCreateBrowserDoesNotHandBackTheOldPage) {
    ASSERT_TRUE(routines->WaitNavigate(url("site.localhost", "/target")));
    std::string html;
    ASSERT_TRUE(routines->GetSource(html));
    // The page read just above must not come back from the new browser.
    routines->ReCreateBrowser(false);
    EXPECT_FALSE(routines->GetSource(html));
}

TEST_F(BrowserFixture, GetSourceOfANonPageDocumentThrows) {
    ASSERT_TRUE(routines->WaitNavigate(url("img.site.localhost", "/pixel.gif")));
    std::string html = "kept";
    // The throw happens before anything is written to html.
    EXPECT_THROW(routines->GetSource(html), platform::browser::BrowserError);
    EXPECT_EQ(html, "kept");
}

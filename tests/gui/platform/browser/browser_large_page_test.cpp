#include "browser_fixture.h"

namespace {

// About 3 MB of Japanese text, far past what setContent takes, with a form at its very end.
std::string LargePage(const std::string& charset) {
    std::string page =
        "<html><head><meta charset=\"" + charset + "\"><title>大きなページ</title></head><body>\n";
    const std::string line =
        "<p>日本語の文章が続きます。かな、カナ、漢字 ABC abc 0123 &amp; の行です。</p>\n";
    while (page.size() < 3 * 1024 * 1024)
        page += line;
    page += "<form action=\"/large-save\" method=\"post\"><input type=\"text\" name=\"title\">"
            "<input type=\"submit\" name=\"go\" value=\"送る\"></form></body></html>";
    return fakes::FromUtf8(page, charset);
}

} // namespace

TEST_F(BrowserFixture, LargePagesDisplayInTheirCharacterSetAndReachTheirLastElement) {
    struct Case {
        std::string charset;
        QString shownAs;
        std::string body;
    };
    const Case cases[] = {
        {"UTF-8", QStringLiteral("UTF-8"), "title=%E6%97%A5%E6%9C%AC%E8%AA%9E&go=%E9%80%81%E3%82%8B"},
        {"EUC-JP", QStringLiteral("EUC-JP"), "title=%C6%FC%CB%DC%B8%EC&go=%C1%F7%A4%EB"},
        {"Shift_JIS", QStringLiteral("Shift_JIS"), "title=%93%FA%96%7B%8C%EA&go=%91%97%82%E9"},
    };
    fake.server().post("large.localhost", "/large-save", fakes::Reply::Page("<html><body>ok</body></html>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        const std::string bytes = LargePage(c.charset);
        fake.server().get("large.localhost", "/page", fakes::Reply::Page(bytes, c.charset));
        const std::string address = url("large.localhost", "/page");
        ASSERT_TRUE(routines->WaitNavigate(address));
        std::string html;
        ASSERT_TRUE(routines->GetSource(html));
        EXPECT_TRUE(html == bytes);
        EXPECT_EQ(pageValue(QStringLiteral("document.characterSet")).toString(), c.shownAs);
        EXPECT_EQ(pageValue(QStringLiteral("location.href")).toString(), QString::fromStdString(address));
        EXPECT_EQ(pageValue(QStringLiteral("document.title")).toString(), QStringLiteral("大きなページ"));
        routines->AutoInput("input", "text", "title", "\x93\xFA\x96\x7B\x8C\xEA"); // "日本語"
        ASSERT_TRUE(routines->WaitClick("input", "submit", "go", "", 1));
        const auto posts = fake.server().requestsTo("large.localhost", "/large-save");
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().body, c.body);
    }
}

// Pages just either side of setContent's limit, where the layer changes its route.
TEST_F(BrowserFixture, PagesAtTheDataAddressLimitDisplay) {
    for (const std::size_t japaneseBytes : {698'600u, 700'000u}) {
        SCOPED_TRACE(japaneseBytes);
        std::string page = "<html><body><p>";
        page.append(japaneseBytes, '\xA4');
        page += "</p><p id=\"last\">end</p></body></html>";
        fake.server().get("edge.localhost", "/page", fakes::Reply::Page(page, "EUC-JP"));
        ASSERT_TRUE(routines->WaitNavigate(url("edge.localhost", "/page")));
        EXPECT_FALSE(routines->flgTimeOut);
        EXPECT_EQ(pageValue(QStringLiteral("document.getElementById('last').textContent")).toString(),
                  QStringLiteral("end"));
    }
}

/*
 * Covers main-frame answers too large for setContent, which the layer loads by another route.
 * Pages of about 3 MB in UTF-8, EUC-JP and Shift_JIS must show in their character set, return
 * their served bytes as source, and post their final form in that set. Pages just either side of
 * the limit must load fully. Large non-HTML answers (plain text, JSON and a BMP image) must show
 * as what they are, and a large XHTML page must fail its wait at once with an explanatory page.
 * Small helpers build each payload as a string.
 */
#include "browser_fixture.h"

namespace {

// About 3 MB of Japanese text, far past what setContent takes, with a form at its very end.
std::string LargePage(const std::string& charset) {
    // The page is assembled in UTF-8 and converted to the requested charset only on return.
    std::string page =
        "<html><head><meta charset=\"" + charset + "\"><title>大きなページ</title></head><body>\n";
    const std::string line =
        "<p>日本語の文章が続きます。かな、カナ、漢字 ABC abc 0123 &amp; の行です。</p>\n";
    // The 3 MiB bound (3,145,728 bytes) is measured on the UTF-8 text, before conversion.
    while (page.size() < 3 * 1024 * 1024)
        page += line;
    // The form is placed last, so filling and posting it proves the page was parsed to its end.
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
    // Each row expects the title field's text and the button's value 送る, percent-encoded in that
    // page's charset.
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
        // EXPECT_TRUE is used so that a failure does not print both multi-megabyte strings.
        EXPECT_TRUE(html == bytes);
        EXPECT_EQ(pageValue(QStringLiteral("document.characterSet")).toString(), c.shownAs);
        EXPECT_EQ(pageValue(QStringLiteral("location.href")).toString(), QString::fromStdString(address));
        EXPECT_EQ(pageValue(QStringLiteral("document.title")).toString(), QStringLiteral("大きなページ"));
        // The same input bytes are passed for every page, and the expected bodies show them
        // re-encoded in each page's charset.
        routines->AutoInput("input", "text", "title", "\x93\xFA\x96\x7B\x8C\xEA"); // "日本語"
        ASSERT_TRUE(routines->WaitClick("input", "submit", "go", "", 1));
        const auto posts = fake.server().requestsTo("large.localhost", "/large-save");
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().body, c.body);
    }
}

// Pages just either side of setContent's limit, where the layer changes its route.
TEST_F(BrowserFixture, PagesAtTheDataAddressLimitDisplay) {
    // Each size must load without the watchdog firing, and the element after the long text must
    // exist.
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

namespace {

// An uncompressed 32-bit BMP of the given size, grey all over: about 3 MB at 1024 x 768.
std::string LargeBitmap(int width, int height) {
    // Writes the low `bytes` bytes of value, least significant first; 54 written in 4 bytes gives
    // 36 00 00 00.
    const auto le = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // At 1024 x 768 there are 4 bytes per pixel, giving 3,145,728 pixel bytes, so the file-size
    // field below holds 54 + 3,145,728 = 3,145,782.
    const std::uint32_t pixels = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4;
    std::string bmp = "BM";
    le(bmp, 54 + pixels, 4);
    le(bmp, 0, 4);
    le(bmp, 54, 4);
    le(bmp, 40, 4);
    le(bmp, static_cast<std::uint32_t>(width), 4);
    le(bmp, static_cast<std::uint32_t>(height), 4);
    le(bmp, 1, 2);
    le(bmp, 32, 2);
    le(bmp, 0, 4);
    le(bmp, pixels, 4);
    le(bmp, 2835, 4);
    le(bmp, 2835, 4);
    le(bmp, 0, 4);
    le(bmp, 0, 4);
    bmp.append(pixels, '\x80');
    return bmp;
}

} // namespace

// A main-frame answer too large for setContent that is no page is shown as what it is: an image as an
// image, text as text (its markup not taken as markup), and the served bytes are the source.
TEST_F(BrowserFixture, LargeAnswersThatAreNoPageShowAsWhatTheyAre) {
    std::string text = "<b>bold</b> line\n";
    while (text.size() < 3 * 1024 * 1024)
        text += "plain text that is not markup <i>at all</i>\n";
    std::string json = "{\"items\":[";
    while (json.size() < 3 * 1024 * 1024)
        json += "\"<b>item</b>\",";
    json += "\"last\"]}";
    fake.server().get("large.localhost", "/text", fakes::Reply::Page(text, "").withContentType("text/plain"));
    fake.server().get("large.localhost", "/json",
                      fakes::Reply::Page(json, "").withContentType("application/json"));
    fake.server().get("large.localhost", "/image",
                      fakes::Reply::Page(LargeBitmap(1024, 768), "").withContentType("image/bmp"));

    // For text and JSON, no b element may be created, and the body text must be exactly as long as
    // the served ASCII bytes, so the markup is shown literally.
    for (const auto& [path, bytes] : {std::pair{"/text", text}, std::pair{"/json", json}}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(routines->WaitNavigate(url("large.localhost", path)));
        EXPECT_EQ(pageValue(QStringLiteral("document.getElementsByTagName('b').length")).toInt(), 0);
        EXPECT_EQ(pageValue(QStringLiteral("document.body.textContent.length")).toInt(),
                  static_cast<int>(bytes.size()));
    }
    // Plain text is a text document: its source is the served bytes.
    ASSERT_TRUE(routines->WaitNavigate(url("large.localhost", "/text")));
    std::string source;
    ASSERT_TRUE(routines->GetSource(source));
    EXPECT_TRUE(source == text);

    ASSERT_TRUE(routines->WaitNavigate(url("large.localhost", "/image")));
    // The image decodes asynchronously, so the loop pumps events until it has loaded at its full
    // width of 1024.
    EXPECT_TRUE(PumpUntil([&] {
        return pageValue(QStringLiteral("document.images.length === 1 && document.images[0].complete && "
                                        "document.images[0].naturalWidth"))
                   .toInt() == 1024;
    }));
    EXPECT_EQ(pageValue(QStringLiteral("document.body.textContent.length")).toInt(), 0);
    // The layer reports the answer's own content type rather than an HTML one.
    EXPECT_EQ(routines->WebBrowser1->documentContentType(), QByteArray("image/bmp"));
}

// An XHTML page shows as one while it fits setContent. A larger one cannot be written into an opened
// document as an HTML page is: its wait fails at once, saying why, and nothing is left loading.
TEST_F(BrowserFixture, LargeXhtmlPageFailsItsWaitAtOnce) {
    const auto xhtml = [](std::size_t size) {
        std::string page =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>xhtml</title></head><body>\n";
        while (page.size() < size)
            page += "<p>a line of an XHTML page</p>\n";
        return page + "<p id=\"last\">end</p></body></html>";
    };
    struct Case {
        std::size_t size;
        bool arrives;
    };
    // The 1 KB page must arrive and the 3 MB one must not. Either way nothing times out, nothing
    // is still loading and a source can be read.
    for (const Case c : {Case{1024, true}, Case{3 * 1024 * 1024, false}}) {
        SCOPED_TRACE(c.size);
        fake.server().get(
            "large.localhost", "/xhtml",
            fakes::Reply::Page(xhtml(c.size)).withContentType("application/xhtml+xml; charset=UTF-8"));
        EXPECT_EQ(routines->WaitNavigate(url("large.localhost", "/xhtml")), c.arrives);
        EXPECT_FALSE(routines->flgTimeOut);
        EXPECT_FALSE(routines->WebBrowser1->isLoading());
        std::string html;
        ASSERT_TRUE(routines->GetSource(html));
        if (c.arrives) {
            EXPECT_EQ(pageValue(QStringLiteral("document.contentType")).toString(),
                      QStringLiteral("application/xhtml+xml"));
            EXPECT_EQ(pageValue(QStringLiteral("document.getElementById('last').textContent")).toString(),
                      QStringLiteral("end"));
        } else {
            // The failed page's source is an explanatory page naming the failure and the size, and
            // its first 200 characters are printed on mismatch.
            EXPECT_NE(html.find("Page not loaded"), std::string::npos) << html.substr(0, 200);
            EXPECT_NE(html.find("too large"), std::string::npos) << html.substr(0, 200);
        }
    }
}

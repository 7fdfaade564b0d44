#include "browser_fixture.h"

#include <QByteArray>

#include <cstdint>

namespace {

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A 1 x 1 PNG with `text` in a tEXt chunk and `filler` bytes in a private chunk that decoders skip.
std::string PngWithText(const std::string& text, std::size_t filler) {
    const std::string signature("\x89PNG\r\n\x1A\n", 8);
    // Width 1, height 1, 8 bits per channel, RGBA, no interlace.
    const std::string header = BigEndian(1) + BigEndian(1) + std::string("\x08\x06\x00\x00\x00", 5);
    // One scan line: filter byte 0, then one red pixel; qCompress puts the length before the zlib stream.
    const QByteArray pixels = qCompress(QByteArray("\x00\xFF\x00\x00\xFF", 5)).mid(4);
    return signature + PngChunk("IHDR", header) + PngChunk("tEXt", std::string("Comment\0", 8) + text) +
           PngChunk("fiLl", std::string(filler, 'x')) + PngChunk("IDAT", pixels.toStdString()) +
           PngChunk("IEND", "");
}

// Markup that makes three requests under /typeless/ when a browser takes it for a page.
const char kRequestingMarkup[] = "<html><script src=\"/typeless/s.js\"></script><img src=\"/typeless/i.png\">"
                                 "<iframe src=\"/typeless/f.html\"></iframe></html>";

} // namespace

// A PNG served without a Content-Type is sniffed as the image it is, shown whole or too large for
// setContent: the markup in its text chunk never runs, so none of its addresses is asked for.
TEST_F(BrowserFixture, TypelessImageIsShownAsAnImageAndItsMarkupNeverRuns) {
    for (const std::size_t filler : {std::size_t{0}, std::size_t{3 * 1024 * 1024}}) {
        SCOPED_TRACE(filler);
        fake.server().get("typeless.localhost", "/image",
                          fakes::Reply::Page(PngWithText(kRequestingMarkup, filler)).withContentType(""));
        int documentComplete = 0;
        QObject scope;
        QObject::connect(routines->WebBrowser1, &platform::browser::WebBrowser::documentComplete, &scope,
                         [&documentComplete] { ++documentComplete; });
        ASSERT_TRUE(routines->WaitNavigate(url("typeless.localhost", "/image")));
        // Whatever the page asked for was asked for before its load ended.
        ASSERT_TRUE(PumpUntil([&] { return documentComplete == 1; }, 60000));
        EXPECT_TRUE(fake.server().requestsTo("typeless.localhost", "/typeless/*").empty());
        EXPECT_TRUE(PumpUntil([&] {
            return pageValue(QStringLiteral("document.images.length === 1 && document.images[0].complete && "
                                            "document.images[0].naturalWidth"))
                       .toInt() == 1;
        }));
        fake.server().clearRequests();
    }
}

// Answers without a Content-Type show as what their bytes are: a page as HTML (leading blanks, a
// comment or capitals do not hide it), text as text even with markup further on, and binary data or
// an archive not at all; markup in anything but a page never runs.
TEST_F(BrowserFixture, TypelessAnswersAreSniffedAsChromiumSniffsThem) {
    struct Case {
        const char* name;
        std::string bytes;
        bool arrives;
        const char* shownAsOrReason; // document.contentType, or the failure's reason
    };
    const std::string markup = kRequestingMarkup;
    const Case cases[] = {
        {"page after blanks", "\r\n\t <!DOCTYPE html><html><body><p id=\"mark\">page</p></body></html>", true,
         "text/html"},
        {"page opening with a comment", "<!-- top --><p id=\"mark\">page</p>", true, "text/html"},
        {"page in capitals", "<HTML><BODY><P ID=\"mark\">page</P></BODY></HTML>", true, "text/html"},
        {"text with markup further on", "Just some text, then " + markup, true, "text/plain"},
        {"text opening with a tag that is no page's", "<abbr>short</abbr> " + markup, true, "text/plain"},
        {"binary data", std::string("\x01\x02\x03\x00", 4) + markup, false, "application/octet-stream"},
        {"zip archive", std::string("PK\x03\x04", 4) + markup, false, "application/zip"},
        {"PDF document", "%PDF-1.4\n" + markup, false, "application/pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.server().get("typeless.localhost", "/answer", fakes::Reply::Page(c.bytes).withContentType(""));
        int documentComplete = 0;
        QObject scope;
        QObject::connect(routines->WebBrowser1, &platform::browser::WebBrowser::documentComplete, &scope,
                         [&documentComplete] { ++documentComplete; });
        ASSERT_EQ(routines->WaitNavigate(url("typeless.localhost", "/answer")), c.arrives);
        EXPECT_FALSE(routines->flgTimeOut);
        if (c.arrives) {
            ASSERT_TRUE(PumpUntil([&] { return documentComplete == 1; }, 60000));
            EXPECT_EQ(pageValue(QStringLiteral("document.contentType")).toString().toStdString(),
                      c.shownAsOrReason);
            std::string source;
            ASSERT_TRUE(routines->GetSource(source));
            EXPECT_TRUE(source == c.bytes);
        } else {
            std::string html;
            ASSERT_TRUE(routines->GetSource(html));
            EXPECT_NE(html.find("cannot be displayed"), std::string::npos) << html;
            EXPECT_NE(html.find(c.shownAsOrReason), std::string::npos) << html;
        }
        EXPECT_TRUE(fake.server().requestsTo("typeless.localhost", "/typeless/*").empty());
        fake.server().clearRequests();
    }
}

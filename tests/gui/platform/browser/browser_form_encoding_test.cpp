/*
 * Unit-tests the free functions that turn page form data into requests. They cover form
 * URL-encoding of raw bytes, encoding text in a page's character set with numeric character
 * references for characters the set lacks, and reading a charset from a Content-Type header or a
 * meta tag. They also build a PageRequest from a FormSubmission for GET, urlencoded POST and
 * multipart POST, accept only web addresses from script reports, and split header text. No browser
 * is involved, and expectations are exact byte strings.
 */
#include "platform/browser/form_submission.h"
#include "platform/browser/page_charset.h"
#include "platform/browser/page_request.h"

#include <gtest/gtest.h>

using namespace platform::browser;

TEST(BrowserFormEncoding, UrlEncodingKeepsOnlyTheFormSafeBytes) {
    // Letters, digits and *-._ pass through and space becomes +. Every other byte, including ~ and
    // the high byte 0xA4, becomes an uppercase %XX.
    EXPECT_EQ(UrlEncodeFormBytes("aZ09*-._ ~&=+%\xA4"), "aZ09*-._+%7E%26%3D%2B%25%A4");
}

TEST(BrowserFormEncoding, TextIsEncodedInTheFormsCharacterSet) {
    const QString text = QStringLiteral("保存♥");
    EXPECT_EQ(EncodeInCharset(text, QStringLiteral("UTF-8")), text.toUtf8());
    // A character the set cannot hold goes as a numeric character reference.
    EXPECT_EQ(EncodeInCharset(text, QStringLiteral("EUC-JP")), QByteArray("\xCA\xDD\xC2\xB8&#9829;"));
    EXPECT_EQ(EncodeInCharset(QStringLiteral("保存"), QStringLiteral("Shift_JIS")),
              QByteArray("\x95\xDB\x91\xB6"));
    // 😀 is U+1F600, 128512 in decimal, and becomes one reference for the whole code point rather
    // than one for each UTF-16 surrogate half.
    EXPECT_EQ(EncodeInCharset(QStringLiteral("保😀♥"), QStringLiteral("Shift_JIS")),
              QByteArray("\x95\xDB&#128512;&#9829;"));
}

TEST(BrowserFormEncoding, CharsetComesFromTheHeaderOrTheMetaTag) {
    // Quotes around the parameter value are removed, and a header without a charset gives an empty
    // string.
    EXPECT_EQ(CharsetOfContentType("text/html; charset=\"EUC-JP\""), "EUC-JP");
    EXPECT_EQ(CharsetOfContentType("text/html"), "");
    // The media type is lowercased and its parameters are dropped.
    EXPECT_EQ(MediaTypeOf("Text/HTML; charset=UTF-8"), "text/html");
    EXPECT_EQ(MediaTypeOf(""), "");
    // Tag and attribute names match regardless of case, the value may be unquoted, and the charset
    // may sit inside content. The last case shows that charset= outside a meta tag is ignored.
    EXPECT_EQ(SniffMetaCharset("<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=Shift_JIS'>"),
              "Shift_JIS");
    EXPECT_EQ(SniffMetaCharset("<meta charset=\"utf-8\">"), "utf-8");
    EXPECT_EQ(SniffMetaCharset("<p>charset=none</p>"), "");
}

TEST(BrowserFormEncoding, SubmissionsBecomeRequestsAsABrowserSendsThem) {
    FormSubmission form;
    form.action = QUrl(QStringLiteral("http://a.localhost/save?old=1#top"));
    form.charset = QStringLiteral("EUC-JP");
    // An empty file field, and one holding a file a page put there.
    form.entries = {{QStringLiteral("t"), QStringLiteral("あ b\nc"), false, {}, {}},
                    {QStringLiteral("f"), QString(), true, {}, {}},
                    {QStringLiteral("g"), QStringLiteral("a \"b\".txt"), true, "text/plain", "x\r\n\xFF"}};
    const QUrl referrer(QStringLiteral("http://a.localhost/form"));

    form.method = QStringLiteral("get");
    // The boundary "B" is passed in, so the multipart body below is fully fixed.
    const PageRequest get = RequestForSubmission(form, referrer, "B");
    EXPECT_FALSE(get.post);
    // GET replaces the action's query and drops its fragment. The \n in the value goes as %0D%0A,
    // the empty file field gives f=, and the file field g sends its filename with its quotes as
    // %22.
    EXPECT_EQ(get.url.toEncoded(), "http://a.localhost/save?t=%A4%A2+b%0D%0Ac&f=&g=a+%22b%22.txt");

    form.method = QStringLiteral("post");
    form.enctype = QStringLiteral("application/x-www-form-urlencoded");
    const PageRequest post = RequestForSubmission(form, referrer, "B");
    EXPECT_TRUE(post.post);
    EXPECT_EQ(post.body, "t=%A4%A2+b%0D%0Ac&f=&g=a+%22b%22.txt");
    // A urlencoded POST carries exactly one extra header line, its Content-Type.
    EXPECT_EQ(post.headerLines, QList<QByteArray>{"Content-Type: application/x-www-form-urlencoded"});
    EXPECT_EQ(post.referrer, referrer);

    form.enctype = QStringLiteral("multipart/form-data");
    const PageRequest multipart = RequestForSubmission(form, referrer, "B");
    // A text part keeps the charset bytes and CRLF unencoded, while an empty file field gets
    // filename "" and application/octet-stream. Quotes in a filename become %22, file bytes are
    // copied as they are, and the body ends with --B--.
    EXPECT_EQ(multipart.body,
              "--B\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\n\xA4\xA2 b\r\nc\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"f\"; filename=\"\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\n\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"g\"; filename=\"a %22b%22.txt\"\r\n"
              "Content-Type: text/plain\r\n\r\nx\r\n\xFF\r\n--B--\r\n");
    EXPECT_EQ(multipart.headerLines, QList<QByteArray>{"Content-Type: multipart/form-data; boundary=B"});
}

TEST(BrowserFormEncoding, OnlyWebAddressesAreSubmitted) {
    QVariantMap report;
    report.insert(QStringLiteral("action"), QStringLiteral("javascript:alert(1)"));
    // A javascript: action is rejected by leaving the action empty.
    EXPECT_TRUE(SubmissionFromScript(report).action.isEmpty());
    report.insert(QStringLiteral("action"), QStringLiteral("https://a.localhost/x"));
    // Entries arrive as [name, value] lists, and a two-item entry is read as a non-file entry.
    report.insert(QStringLiteral("entries"),
                  QVariantList{QVariantList{QStringLiteral("n"), QStringLiteral("v")}});
    const FormSubmission form = SubmissionFromScript(report);
    ASSERT_EQ(form.entries.size(), 1);
    EXPECT_EQ(form.entries[0].name, QStringLiteral("n"));
    EXPECT_FALSE(form.entries[0].file);
}

TEST(BrowserFormEncoding, HeaderTextSplitsIntoLines) {
    // The trailing blank line that ends the header block produces no empty entry.
    EXPECT_EQ(SplitHeaderText("Content-Type: a\r\nX-B: c\r\n\r\n"),
              (QList<QByteArray>{"Content-Type: a", "X-B: c"}));
    EXPECT_TRUE(SplitHeaderText("").isEmpty());
}

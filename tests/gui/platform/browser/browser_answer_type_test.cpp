/*
 * Checks how the browser layer settles an answer's media type. SniffUnknownType guesses a type
 * from a body's leading bytes. AnswerMediaType keeps a declared Content-Type and falls back to
 * that sniffing only when the value names no usable type. Each table-driven case runs under
 * SCOPED_TRACE, so a failing expectation reports which input broke it.
 */
#include "platform/browser/answer_type.h"

#include <gtest/gtest.h>

using namespace platform::browser;

namespace {

// The size is explicit so that embedded zero bytes survive. QByteArray built from a bare C string
// stops at the first zero, so the six-byte icon signature would come out empty without it.
QByteArray Bytes(const char* text, qsizetype size) {
    return QByteArray(text, size);
}

} // namespace

// Bytes without a type are taken for what their first bytes say: a page only when it opens with a page
// tag after blanks, then images, audio and video, archives, and text or binary data last.
TEST(BrowserAnswerType, UnknownTypeIsSniffedFromTheFirstBytes) {
    struct Case {
        QByteArray bytes;
        const char* type;
    };
    // Beyond the signatures, the expectations fix several rules. Leading blanks are skipped and
    // tag names match in any case. A page tag counts only when a blank or '>' follows it: "<b>" is
    // HTML but "<bx>" and an unterminated "<html" are not. Signatures are matched at the start
    // only, so "<html>" after a PNG, PDF or ZIP prefix changes nothing. Byte-order marks and empty
    // input both give text/plain.
    const Case cases[] = {
        {" \t\r\n\f<!doctype html><p>x", "text/html"},
        {"<HTML>", "text/html"},
        {"<script src=x></script>", "text/html"},
        {"<a href=x>", "text/html"},
        {"<h1 id=x>", "text/html"},
        {"<!-- note -->", "text/html"},
        {"<b>bold</b>", "text/html"},
        {"<p>", "text/html"},
        {"<abbr>short</abbr>", "text/plain"},
        {"<bx>", "text/plain"},
        {"<html", "text/plain"},
        {"text first <html>", "text/plain"},
        {"<?xml version=\"1.0\"?><html>", "text/xml"},
        {"%PDF-1.4 <html>", "application/pdf"},
        {"%!PS-Adobe-3.0", "application/postscript"},
        {"\xEF\xBB\xBF<x>", "text/plain"},
        {Bytes("\xFF\xFE<\0h\0", 6), "text/plain"},
        {Bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR<html>", 22), "image/png"},
        {"GIF89a<html>", "image/gif"},
        {"GIF87a", "image/gif"},
        {"\xFF\xD8\xFF\xE0", "image/jpeg"},
        {"BM<html>", "image/bmp"},
        {Bytes("\0\0\1\0\1\0", 6), "image/x-icon"},
        {Bytes("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
        {Bytes("RIFF\x10\0\0\0WAVEfmt ", 16), "audio/wave"},
        {Bytes("RIFF\x10\0\0\0"
               "AVI LIST",
               16),
         "video/avi"},
        {Bytes("FORM\x10\0\0\0"
               "AIFFCOMM",
               16),
         "audio/aiff"},
        {"ID3\x03", "audio/mpeg"},
        {Bytes("OggS\0\x02", 6), "application/ogg"},
        {Bytes("MThd\0\0\0\x06\0\x01", 10), "audio/midi"},
        {Bytes("\0\0\0\x18"
               "ftypisom\0\0\0\0isommp41",
               24),
         "video/mp4"},
        {Bytes("\0\0\0\x10"
               "ftypmp42\0\0\0\0",
               16),
         "video/mp4"},
        {Bytes("\0\0\0\x14"
               "ftypisom\0\0\0\0isom",
               20),
         "application/octet-stream"},
        {"\x1A\x45\xDF\xA3\x9F\x42\x86\x81", "video/webm"},
        {"\x1F\x8B\x08\x00", "application/x-gzip"},
        {"PK\x03\x04<html>", "application/zip"},
        {Bytes("Rar!\x1A\x07\0", 7), "application/x-rar-compressed"},
        {"plain words\r\nand lines\t\x1B[0m", "text/plain"},
        {Bytes("\x01\x02<html>", 8), "application/octet-stream"},
        {"", "text/plain"},
    };
    for (const Case& c : cases) {
        // Hex is traced rather than the raw bytes because many cases hold control and zero bytes
        // that would print unreadably.
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        EXPECT_EQ(SniffUnknownType(c.bytes), c.type);
    }
}

// Only the first 1445 bytes count: a binary byte further on leaves text text.
TEST(BrowserAnswerType, OnlyTheResourceHeaderIsSniffed) {
    // 1445 bytes exactly fill the sniffed header. Appending '\x01' puts it at index 1445, outside
    // the header, so the answer stays text. Writing it at index 1444, the last byte inside, makes
    // the same body binary.
    QByteArray text(1445, 'a');
    EXPECT_EQ(SniffUnknownType(text + '\x01'), "text/plain");
    text[1444] = '\x01';
    EXPECT_EQ(SniffUnknownType(text), "application/octet-stream");
}

// A named type is kept, whatever the bytes look like; a value that names none is sniffed.
TEST(BrowserAnswerType, NamedTypeIsKeptAndOnlyAnUnknownOneSniffed) {
    // This eight-byte header sniffs as image/png, so any case expecting image/png shows that the
    // declared type was discarded.
    const QByteArray png = Bytes("\x89PNG\r\n\x1A\n", 8);
    struct Case {
        QByteArray contentType;
        QByteArray bytes;
        const char* type;
    };
    // The first row shows that parameters are dropped and the type is lower-cased. The rows after
    // the empty one show that blank, parameter-only, slash-less, empty-subtype, unknown and
    // wildcard values all fall through to sniffing.
    const Case cases[] = {
        {"Text/HTML; charset=UTF-8", png, "text/html"},
        {"image/gif", "<html>", "image/gif"},
        {"application/xhtml+xml", "<p>", "application/xhtml+xml"},
        {"", png, "image/png"},
        {"   ", "<html>", "text/html"},
        {"; charset=UTF-8", png, "image/png"},
        {"text", "<html>", "text/html"},
        {"text/", png, "image/png"},
        {"unknown/unknown", png, "image/png"},
        {"application/unknown", png, "image/png"},
        {"*/*", png, "image/png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.toStdString());
        EXPECT_EQ(AnswerMediaType(c.contentType, c.bytes), c.type);
    }
}

#pragma once

// The media type a main-frame answer is shown as: the one its Content-Type names, or, when that names
// none, the one its first bytes are sniffed as, by the web's rules that Chromium follows.

#include <QByteArray>

namespace platform::browser {

// The type of bytes that came without one, by the rules for identifying an unknown type: markup that
// opens with one of the page tags, then the signatures of images, audio and video, and archives, then
// text or binary data by the bytes of the first 1445.
QByteArray SniffUnknownType(const QByteArray& bytes);

// The lower-cased type `contentType` names; when it names none (absent, not type/subtype, or one of
// "unknown/unknown", "application/unknown" and "*/*") the type `bytes` are sniffed as.
QByteArray AnswerMediaType(const QByteArray& contentType, const QByteArray& bytes);

} // namespace platform::browser

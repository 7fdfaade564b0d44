#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

// What a fake answers to one request, and how.
struct Reply {
    int status = 200;
    // Bytes as sent; a page in a service's character set is already in that set (see FromUtf8).
    std::string body;
    // Empty: no Content-Type header at all, on a plain HTTP server, for an answer sent whole.
    std::string contentType = "text/html";
    // Further header lines, Set-Cookie among them.
    std::vector<std::pair<std::string, std::string>> headers;
    // Waits this long before answering (ends early when the server stops).
    std::chrono::milliseconds delay{0};
    // Waits until FakeServer::release() or the server stops before answering.
    bool hold = false;
    // Closes the connection without any answer (after the delay or hold).
    bool drop = false;
    // Announces the whole body but closes the connection after this many bytes of it.
    std::optional<std::size_t> cutAfter;
    // Sends the body one byte at a time, this long apart, without announcing its length.
    std::chrono::milliseconds trickleInterval{0};
    // Sends this many filler bytes as fast as the client takes them (instead of the body).
    std::size_t floodBytes = 0;
    // Whether a flood announces its length first.
    bool floodAnnounced = false;

    // A page whose bytes are in the given character set: "text/html; charset=<charset>".
    static Reply Page(std::string bytes, const std::string& charset = "");
    static Reply Status(int status, std::string body = {});
    static Reply Redirect(const std::string& location, int status = 302);
    static Reply Dropped();
    static Reply Held();
    // A body that never stops coming for long: one byte, then a pause, and so on.
    static Reply Trickle(std::string body, std::chrono::milliseconds interval);
    static Reply Flood(std::size_t bytes, bool announced);

    Reply& withHeader(std::string name, std::string value);
    // Adds a Set-Cookie header, e.g. "sid=1; Domain=.blog.localhost; Path=/".
    Reply& withCookie(std::string setCookie);
    Reply& withContentType(std::string type);
    Reply& after(std::chrono::milliseconds wait);
    Reply& heldUntilRelease();
};

// UTF-8 text converted to a character set ("EUC-JP", "Shift_JIS" read as code page 932, "UTF-8"),
// for writing pages of a service in its own set. Throws std::runtime_error when it cannot convert.
std::string FromUtf8(const std::string& utf8, const std::string& charset);

} // namespace fakes

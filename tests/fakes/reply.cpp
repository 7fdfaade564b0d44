/*
 * Builds Reply values through static factories that each set one behavior, and with-methods that
 * change a reply in place and return it, so a fake can write
 * Reply::Page(...).withCookie(...).after(...). FromUtf8 converts page text into a service's own
 * character set with iconv before it becomes a body.
 */
#include "tests/fakes/reply.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <strings.h>

namespace fakes {

Reply Reply::Page(std::string bytes, const std::string& charset) {
    Reply reply;
    reply.body = std::move(bytes);
    if (!charset.empty())
        reply.contentType += "; charset=" + charset;
    return reply;
}

Reply Reply::Status(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::Redirect(const std::string& location, int status) {
    Reply reply = Status(status);
    reply.headers.emplace_back("Location", location);
    return reply;
}

Reply Reply::Dropped() {
    Reply reply;
    reply.drop = true;
    return reply;
}

Reply Reply::Held() {
    // An empty 200 "text/html" reply, only marked to wait for release.
    return Reply().heldUntilRelease();
}

Reply Reply::Trickle(std::string body, std::chrono::milliseconds interval) {
    Reply reply = Page(std::move(body));
    reply.trickleInterval = interval;
    return reply;
}

Reply Reply::Flood(std::size_t bytes, bool announced) {
    Reply reply;
    reply.floodBytes = bytes;
    reply.floodAnnounced = announced;
    return reply;
}

Reply& Reply::withHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::withCookie(std::string setCookie) {
    return withHeader("Set-Cookie", std::move(setCookie));
}

Reply& Reply::withContentType(std::string type) {
    contentType = std::move(type);
    return *this;
}

Reply& Reply::after(std::chrono::milliseconds wait) {
    delay = wait;
    return *this;
}

Reply& Reply::heldUntilRelease() {
    hold = true;
    return *this;
}

std::string FromUtf8(const std::string& utf8, const std::string& charset) {
    const bool shiftJis =
        strcasecmp(charset.c_str(), "Shift_JIS") == 0 || strcasecmp(charset.c_str(), "SJIS") == 0;
    // Both spellings of Shift_JIS open as CP932; any other name goes to iconv as given.
    const iconv_t converter = iconv_open(shiftJis ? "CP932" : charset.c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("unknown character set " + charset);
    // Four bytes per input byte plus 16 gives room for a single iconv call; running out of room
    // would show up as the -1 failure below.
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        throw std::runtime_error("cannot convert text to " + charset);
    // outLeft counts the unused tail, so trimming it leaves exactly the converted bytes.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace fakes

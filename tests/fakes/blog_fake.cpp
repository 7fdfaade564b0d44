/*
 * Holds what every blog fake shares: knobs, account and stored entries, each read or written under
 * the one mutex_ so that route handlers and the test can reach them from different threads. It
 * also gives session-cookie helpers and a page builder that applies the slow-page knob. Free
 * functions decode queries, urlencoded and multipart bodies, and escape HTML for the fakes' forms.
 */
#include "tests/fakes/blog_fake.h"

#include <thread>

namespace fakes {

namespace {

// The one session value: every successful sign-in sets it, and signedIn accepts no other.
constexpr char kSessionValue[] = "blog-session-7f3a";

// Returns -1 for a non-hex character, which makes PercentDecode copy the '%' as text.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

BlogFake::BlogFake(std::string cookieDomain) : cookieDomain_(std::move(cookieDomain)) {}

std::string BlogFake::origin(const std::string& host) const {
    std::string address = server_.url(host, "/");
    address.pop_back();
    return address;
}

void BlogFake::setKnobs(BlogFakeKnobs knobs) {
    std::lock_guard lock(mutex_);
    knobs_ = std::move(knobs);
}

BlogFakeKnobs BlogFake::knobs() const {
    std::lock_guard lock(mutex_);
    return knobs_;
}

void BlogFake::setAccount(BlogFakeAccount account) {
    std::lock_guard lock(mutex_);
    account_ = std::move(account);
}

BlogFakeAccount BlogFake::account() const {
    std::lock_guard lock(mutex_);
    return account_;
}

std::vector<BlogFakeEntry> BlogFake::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void BlogFake::addEntry(BlogFakeEntry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

bool BlogFake::signedIn(const RecordedRequest& request) const {
    return request.cookie("sid") == kSessionValue;
}

bool BlogFake::acceptsLogin(std::string_view loginId, std::string_view password) const {
    std::lock_guard lock(mutex_);
    // Reads the knobs and the account under one lock, so both come from the same moment.
    return !knobs_.failLogin && loginId == account_.loginId && password == account_.password;
}

bool BlogFake::dropsMarkerOn(std::string_view page) const {
    std::lock_guard lock(mutex_);
    // An empty dropMarkerOn matches only an empty page name, and every name the fakes pass is
    // non-empty.
    return knobs_.dropMarkerOn == page;
}

Reply BlogFake::page(const std::string& utf8Html, const std::string& charset) const {
    // knobs() locks mutex_, so page must never be called while mutex_ is held. Only replies built
    // here get the delay; redirects and status replies built directly do not.
    Reply reply = Reply::Page(FromUtf8(utf8Html, charset), charset);
    reply.delay = knobs().slowPage;
    return reply;
}

std::string BlogFake::DomainAttribute() const {
    return cookieDomain_.empty() ? "" : "; Domain=" + cookieDomain_;
}

Reply BlogFake::withSession(Reply reply) const {
    reply.withCookie(std::string("sid=") + kSessionValue + DomainAttribute() + "; Path=/");
    return reply;
}

Reply BlogFake::withoutSession(Reply reply) const {
    // The empty value with Max-Age=0 deletes the cookie. Its Domain and Path match withSession's,
    // so it replaces the same cookie.
    reply.withCookie("sid=" + DomainAttribute() + "; Path=/; Max-Age=0");
    return reply;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For example, "a+b%26c" decodes to "a b&c". A '%' without two hex digits after it, as in
        // "50%", stays as it is.
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::map<std::string, std::string> DecodeUrlencoded(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        // Keys and values are decoded only after the split, so an encoded & or = inside a value
        // does not split it. A repeated key keeps its last value, and a pair without '=' maps to
        // "".
        fields[PercentDecode(pair.substr(0, eq))] =
            eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        // A trailing '&' empties body and ends the loop without adding an empty key.
        body.remove_prefix(amp + 1);
    }
    return fields;
}

std::map<std::string, std::string> DecodeMultipart(std::string_view body, std::string_view contentType) {
    std::map<std::string, std::string> fields;
    const std::size_t at = contentType.find("boundary=");
    if (at == std::string_view::npos)
        return fields;
    const std::string delimiter = "--" + std::string(contentType.substr(at + 9));
    std::size_t pos = body.find(delimiter);
    while (pos != std::string_view::npos) {
        pos += delimiter.size();
        // A delimiter followed by "--" closes the body.
        if (body.substr(pos, 2) == "--")
            break;
        const std::size_t headEnd = body.find("\r\n\r\n", pos);
        // A part's content runs from the blank line that ends its headers to the CRLF before the
        // next delimiter. A part missing either one ends the parsing, and the fields found so far
        // are kept.
        const std::size_t next = body.find("\r\n" + delimiter, pos);
        if (headEnd == std::string_view::npos || next == std::string_view::npos)
            break;
        const std::string_view head = body.substr(pos, headEnd - pos);
        const std::size_t name = head.find("name=\"");
        if (name != std::string_view::npos) {
            const std::string_view rest = head.substr(name + 6);
            fields[std::string(rest.substr(0, rest.find('"')))] =
                std::string(body.substr(headEnd + 4, next - headEnd - 4));
        }
        // Skips the CRLF so that pos points at the next delimiter.
        pos = next + 2;
    }
    return fields;
}

// Escapes only the four characters the fakes' attribute values need; single quotes pass unchanged.
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace fakes

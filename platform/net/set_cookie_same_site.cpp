/*
 * Parses a Set-Cookie header value into the cookie it sets, with its SameSite and Secure
 * attributes, and judges whether such a cookie is kept from a host's answer. SameSiteCookieOf
 * splits the name=value pair from the attributes and takes its default domain and path from the
 * request. TakenFromHost then checks a Domain attribute against the host and a Secure flag against
 * the origin. The local helpers trim text, compare names without case and match domain suffixes.
 */
#include "platform/net/set_cookie_same_site.h"

#include <strings.h>

#include <string>

namespace platform {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // The npos check keeps the arithmetic off an all-blank text, so "  " gives an empty view
    // rather than a bad substring.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The length check comes first, so strncasecmp never reads past wanted and "laxx" does not match
// "lax".
bool NameIs(std::string_view name, const char* wanted) {
    return name.size() == std::char_traits<char>::length(wanted) &&
           strncasecmp(name.data(), wanted, name.size()) == 0;
}

SameSite SameSiteOf(std::string_view value) {
    if (NameIs(value, "strict"))
        return SameSite::Strict;
    if (NameIs(value, "lax"))
        return SameSite::Lax;
    if (NameIs(value, "none"))
        return SameSite::None;
    return SameSite::Unset;
}

std::string DefaultPath(std::string_view requestPath) {
    // The query is cut off first so that a slash inside it is not taken: "/a/b?x=/y" gives "/a/",
    // and a path with no slash at all, the empty one included, gives "/".
    const auto slash = requestPath.substr(0, requestPath.find('?')).rfind('/');
    return slash == std::string_view::npos ? "/" : std::string(requestPath.substr(0, slash + 1));
}

bool CoversHost(std::string_view domain, std::string_view host) {
    if (host.size() == domain.size())
        return SameDomainName(host, domain);
    return host.size() > domain.size() && host[host.size() - domain.size() - 1] == '.' &&
           SameDomainName(host.substr(host.size() - domain.size()), domain);
}

bool SecureOrigin(std::string_view host, bool https) {
    return https || SameDomainName(host, "localhost") || host == "127.0.0.1" || host == "::1";
}

} // namespace

std::optional<Cookie> SameSiteCookieOf(std::string_view setCookie, std::string_view host,
                                       std::string_view requestPath) {
    const auto firstEnd = setCookie.find(';');
    const std::string_view pair = setCookie.substr(0, firstEnd);
    const auto equals = pair.find('=');
    Cookie cookie;
    // A pair without "=" is all name, and the value is then left as Cookie sets it.
    cookie.name = Trimmed(pair.substr(0, equals));
    if (cookie.name.empty())
        return std::nullopt;
    if (equals != std::string_view::npos)
        cookie.value = Trimmed(pair.substr(equals + 1));
    // Without a Domain attribute, the cookie stays bound to the request host it came from.
    cookie.domain = host;
    cookie.path = DefaultPath(requestPath);
    std::string_view rest =
        firstEnd == std::string_view::npos ? std::string_view() : setCookie.substr(firstEnd + 1);
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = part.find('=');
        const std::string_view name = Trimmed(part.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trimmed(part.substr(equals + 1));
        if (NameIs(name, "domain") && !value.empty()) {
            // A leading dot is dropped, so "Domain=.example.com" and "Domain=example.com" store
            // the same domain, both with its subdomains.
            cookie.domain = value.front() == '.' ? value.substr(1) : value;
            cookie.includeSubdomains = true;
        } else if (NameIs(name, "path") && !value.empty()) {
            cookie.path = value;
        } else if (NameIs(name, "samesite")) {
            cookie.sameSite = SameSiteOf(value);
        } else if (NameIs(name, "secure")) {
            cookie.secure = true;
        }
    }
    return cookie;
}

bool TakenFromHost(const Cookie& cookie, std::string_view host, bool https) {
    // Only a Domain attribute needs checking against the host; a host-only cookie already carries
    // the request host as its domain.
    if (cookie.includeSubdomains && !CoversHost(cookie.domain, host))
        return false;
    return !cookie.secure || SecureOrigin(host, https);
}

} // namespace platform

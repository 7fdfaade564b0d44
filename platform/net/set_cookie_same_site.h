#pragma once

#include "platform/net/cookie_jar.h"

#include <optional>
#include <string_view>

namespace platform {

// The cookie that a Set-Cookie header value sets, named as libcurl stores it (name, domain with or
// without its subdomains, path: the attribute's, else the request path up to its last "/"), with its
// value, the SameSite attribute it came with and whether it came Secure; nothing for a value without a
// name.
std::optional<Cookie> SameSiteCookieOf(std::string_view setCookie, std::string_view host,
                                       std::string_view requestPath);

// Whether libcurl keeps such a cookie from an answer of this host: a Domain attribute must cover the host,
// and a Secure cookie needs a secure origin (https, or localhost by name or loopback address).
bool TakenFromHost(const Cookie& cookie, std::string_view host, bool https);

} // namespace platform

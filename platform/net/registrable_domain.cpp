#include "platform/net/registrable_domain.h"

#include <arpa/inet.h>
#include <libpsl.h>

#include <algorithm>
#include <cctype>

namespace platform {

std::string RegistrableDomain(std::string_view host) {
    std::string lower(host);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!lower.empty() && lower.back() == '.')
        lower.pop_back();
    // An address is a site of its own; the list would read its last two numbers as a domain.
    unsigned char address[16];
    if (inet_pton(AF_INET, lower.c_str(), address) == 1 || inet_pton(AF_INET6, lower.c_str(), address) == 1)
        return lower;
    const char* domain = psl_registrable_domain(psl_builtin(), lower.c_str());
    return domain != nullptr ? std::string(domain) : lower;
}

bool SameRegistrableDomain(std::string_view a, std::string_view b) {
    return RegistrableDomain(a) == RegistrableDomain(b);
}

} // namespace platform

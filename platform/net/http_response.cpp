/*
 * Looks up a response header by name without regard to case and returns the value of the first
 * match.
 */
#include "platform/net/http_response.h"

#include <strings.h>

namespace platform {

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return {};
}

} // namespace platform

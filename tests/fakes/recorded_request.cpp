/*
 * Looks up headers and cookies in a recorded request by linear scans of its header list, matching
 * header names without case. Cookie lookup reads every Cookie header, splits each on ';' and
 * compares cookie names exactly, case included.
 */
#include "tests/fakes/recorded_request.h"

#include <optional>
#include <strings.h>

namespace fakes {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    // Comparing lengths first keeps strncasecmp within both strings and stops a prefix from
    // counting as a match.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<std::string> FindCookie(const RecordedRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (!SameName(key, "Cookie"))
            continue;
        std::string_view rest = value;
        while (!rest.empty()) {
            const auto end = rest.find(';');
            // Spaces around each "name=value" are dropped, so "a=1; b=2" finds b; a segment
            // without '=' is skipped.
            const std::string_view pair = Trim(rest.substr(0, end));
            const auto equals = pair.find('=');
            // The first match across all Cookie headers wins; a cookie sent as "name=" gives "",
            // which hasCookie still tells apart from absence.
            if (equals != std::string_view::npos && pair.substr(0, equals) == name)
                return std::string(pair.substr(equals + 1));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    return std::nullopt;
}

} // namespace

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name))
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(std::string_view name) const {
    for (const auto& entry : headers) {
        if (SameName(entry.first, name))
            return true;
    }
    return false;
}

std::string RecordedRequest::cookie(std::string_view name) const {
    return FindCookie(*this, name).value_or("");
}

bool RecordedRequest::hasCookie(std::string_view name) const {
    return FindCookie(*this, name).has_value();
}

} // namespace fakes

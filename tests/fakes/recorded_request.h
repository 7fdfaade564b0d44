#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fakes {

// One request as a fake received it, for assertions on the bytes a client sent.
struct RecordedRequest {
    std::string method;
    // The Host header's name, lower-case, without the port.
    std::string host;
    // Path and query exactly as sent (still percent-encoded).
    std::string target;
    // The target before "?", and after it ("" when there is none).
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    // The body bytes as sent (multipart bodies are not taken apart).
    std::string body;
    // Address the request came from.
    std::string remoteAddress;

    // The first value of a header, names compared without case; "" when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    // The value of one cookie in the Cookie header; "" when it was not sent.
    std::string cookie(std::string_view name) const;
    bool hasCookie(std::string_view name) const;
};

} // namespace fakes

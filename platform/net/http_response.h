#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The outcome of one request. A transport error (no connection, time-out, dropped connection) and
// an answer whose status is not 2xx are both failures: ok() is false and error says why. For an error
// status the error text is the status line ("HTTP/1.1 404 Not Found"), so it holds the code, and the
// body of the answer is still there. A transport error's text holds no digits, so a caller that looks
// for a status code in the text ("401", "302") is not misled by a port number; the details are in
// errorDetail.
struct HttpResponse {
    // Status of the last answer (after redirects); 0 when no answer came.
    int status = 0;
    // "HTTP/1.1 200 OK" as the server sent it, without the line break.
    std::string statusLine;
    // Header lines of the last answer, in order, names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // The body bytes as they came, not decoded.
    std::string body;
    // The address of the last answer, after any redirects followed.
    std::string finalUrl;
    // Empty when the request succeeded.
    std::string error;
    // libcurl's own words on a transport error (host, port, certificate problem), for logs and tests.
    std::string errorDetail;
    // The read or connect time-out ended the request.
    bool timedOut = false;
    // The body outgrew the bound of its kind; the body is dropped.
    bool tooLarge = false;
    // The caller's wait hook gave the request up.
    bool abandoned = false;

    bool ok() const { return error.empty(); }
    // The first value of a header, names compared without case; "" when absent.
    std::string header(std::string_view name) const;
};

} // namespace platform

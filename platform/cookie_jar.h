#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Cookie {
    // Host name without a leading dot.
    std::string domain;
    // The cookie came with a Domain attribute and goes to every host under the domain.
    bool includeSubdomains = false;
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;
    // Unix seconds; 0 for a session cookie.
    std::int64_t expires = 0;
    std::string name;
    std::string value;

    // A cookie with an expiry time before `now` (Unix seconds); never a session cookie.
    bool expiredAt(std::int64_t now) const { return expires != 0 && expires < now; }
};

// Cookies of one client (or of the browser layer's loads): libcurl's cookie engine in a share handle,
// so Domain, Path, expiry and Secure are honoured as libcurl does and several easy handles can use
// one store. Not thread-safe: use it from one thread.
class CookieJar {
  public:
    CookieJar();
    ~CookieJar();
    CookieJar(const CookieJar&) = delete;
    CookieJar& operator=(const CookieJar&) = delete;

    // The cookies held, expired ones left out.
    std::vector<Cookie> all() const;
    // The first cookie of that name (for the given host when one is named), if any.
    std::optional<Cookie> find(const std::string& name, const std::string& host = {}) const;
    // Adds or replaces a cookie.
    void set(const Cookie& cookie);
    // Drops the cookie of the same name, domain (with or without its subdomains) and path, if held.
    void remove(const Cookie& cookie);
    void clear();

    // Makes an easy handle read and write this jar. The jar must outlive the handle's use and its
    // curl_easy_cleanup.
    void attach(CURL* easy) const;

  private:
    CURLSH* share_;
};

} // namespace platform

#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The SameSite attribute a cookie came with; Unset when it came with none.
enum class SameSite { Unset, None, Lax, Strict };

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
    SameSite sameSite = SameSite::Unset;

    // A cookie with an expiry time before `now` (Unix seconds); never a session cookie.
    bool expiredAt(std::int64_t now) const { return expires != 0 && expires < now; }
};

// Domain and host names compare without case, as DNS names do; Chromium hands them back in lower case.
bool SameDomainName(std::string_view a, std::string_view b);

// Cookies of one client (or of the browser layer's loads): libcurl's cookie engine in a share handle,
// so Domain, Path, expiry and Secure are honoured as libcurl does and several easy handles can use
// one store. libcurl keeps no SameSite: the jar keeps it beside, by the cookie's name, domain (with or
// without its subdomains) and path, the domain without case. Not thread-safe: use it from one thread.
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
    // Adds or replaces a cookie, its SameSite too.
    void set(const Cookie& cookie);
    // Records the SameSite that an answer's Set-Cookie gave the cookie of that name, domain and path,
    // which libcurl took itself; nothing when the jar holds no such cookie with that value and Secure
    // (libcurl refused it). Chromium refuses a SameSite=None cookie that did not come Secure outright:
    // such a cookie is dropped instead.
    void setSameSite(const Cookie& setCookie, SameSite sameSite);
    // Drops the cookie of the same name, domain (with or without its subdomains) and path, if held.
    void remove(const Cookie& cookie);
    void clear();

    // Makes an easy handle read and write this jar. The jar must outlive the handle's use and its
    // curl_easy_cleanup.
    void attach(CURL* easy) const;

  private:
    void mark(const Cookie& identity, SameSite sameSite);

    CURLSH* share_;
    std::map<std::string, SameSite> sameSite_;
};

} // namespace platform

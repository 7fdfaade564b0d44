/*
 * Keeps cookies in a libcurl share handle and reads and writes them as Netscape cookie-file lines
 * through short-lived easy handles. Beside it, a map holds each cookie's SameSite mark under a key
 * built from the name, the lower-cased domain, the subdomain flag and the path. all() parses
 * libcurl's list, drops expired and unparsable lines and adds the held mark; find and setSameSite
 * read through it. set writes a line and records its mark, remove writes an expired namesake, and
 * clear empties both stores. attach points a request's easy handle at the same share.
 */
#include "platform/net/cookie_jar.h"

#include "platform/net/curl_global.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace platform {

namespace {

constexpr char kHttpOnlyPrefix[] = "#HttpOnly_";

// libcurl reads and writes its cookie store only through an easy handle; this one lives for one call.
class EasyOnShare {
  public:
    explicit EasyOnShare(CURLSH* share) : easy_(curl_easy_init()) {
        curl_easy_setopt(easy_, CURLOPT_SHARE, share);
    }
    ~EasyOnShare() { curl_easy_cleanup(easy_); }
    EasyOnShare(const EasyOnShare&) = delete;
    EasyOnShare& operator=(const EasyOnShare&) = delete;
    CURL* get() const { return easy_; }

  private:
    CURL* easy_;
};

// getline yields no field after a trailing tab, so one is added: "a\tb\t" gives "a", "b" and "",
// which keeps an empty cookie value in its place.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// One line of the Netscape cookie file format, as libcurl lists its cookies.
std::optional<Cookie> ParseNetscapeLine(std::string line) {
    Cookie cookie;
    // The prefix only flags HttpOnly; it is stripped so that field 0 reads as the domain.
    if (line.rfind(kHttpOnlyPrefix, 0) == 0) {
        cookie.httpOnly = true;
        line.erase(0, sizeof kHttpOnlyPrefix - 1);
    }
    const auto fields = SplitTabs(line);
    // Six fields are needed up to the name; a missing seventh gives an empty value.
    if (fields.size() < 6)
        return std::nullopt;
    cookie.domain = fields[0];
    if (!cookie.domain.empty() && cookie.domain.front() == '.')
        cookie.domain.erase(0, 1);
    cookie.includeSubdomains = fields[1] == "TRUE";
    cookie.path = fields[2];
    cookie.secure = fields[3] == "TRUE";
    // A non-numeric field gives 0, which is read as a session cookie.
    cookie.expires = std::strtoll(fields[4].c_str(), nullptr, 10);
    cookie.name = fields[5];
    cookie.value = fields.size() > 6 ? fields[6] : std::string();
    return cookie;
}

std::string NetscapeLine(const Cookie& cookie) {
    std::string line = cookie.httpOnly ? kHttpOnlyPrefix : "";
    // A subdomain cookie is written with the leading dot that ParseNetscapeLine strips again, and
    // an empty path goes out as "/".
    line += (cookie.includeSubdomains ? "." : "") + cookie.domain;
    line += cookie.includeSubdomains ? "\tTRUE\t" : "\tFALSE\t";
    line += (cookie.path.empty() ? "/" : cookie.path) + "\t";
    line += cookie.secure ? "TRUE\t" : "FALSE\t";
    line += std::to_string(cookie.expires) + "\t" + cookie.name + "\t" + cookie.value;
    return line;
}

std::string LowerCase(std::string_view name) {
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Only the domain is lower-cased: name sid, domain Example.com, subdomains on, path / gives
// "sid\texample.com\t1\t/".
std::string IdentityKey(const Cookie& cookie) {
    return cookie.name + '\t' + LowerCase(cookie.domain) + (cookie.includeSubdomains ? "\t1\t" : "\t0\t") +
           cookie.path;
}

// Chromium keeps no SameSite=None cookie without Secure: a mark left from a Secure namesake that this
// one replaced counts for nothing.
SameSite MarkHeld(SameSite mark, const Cookie& cookie) {
    return mark == SameSite::None && !cookie.secure ? SameSite::Unset : mark;
}

// Host a.example.com matches domain example.com only when includeSubdomains is set; the dot in the
// suffix keeps badexample.com from matching.
bool DomainMatches(const Cookie& cookie, const std::string& host) {
    const std::string domain = LowerCase(cookie.domain);
    const std::string lowerHost = LowerCase(host);
    if (lowerHost == domain)
        return true;
    return cookie.includeSubdomains && lowerHost.ends_with("." + domain);
}

} // namespace

bool SameDomainName(std::string_view a, std::string_view b) {
    return LowerCase(a) == LowerCase(b);
}

CookieJar::CookieJar() {
    EnsureCurlInitialized();
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CookieJar::~CookieJar() {
    curl_share_cleanup(share_);
}

std::vector<Cookie> CookieJar::all() const {
    EasyOnShare easy(share_);
    curl_slist* list = nullptr;
    std::vector<Cookie> cookies;
    // On failure an empty list is returned; on success the list is owned here and freed below.
    if (curl_easy_getinfo(easy.get(), CURLINFO_COOKIELIST, &list) != CURLE_OK)
        return cookies;
    // libcurl keeps an expired cookie until its next addition or request.
    const std::time_t now = std::time(nullptr);
    for (const curl_slist* item = list; item != nullptr; item = item->next) {
        auto cookie = ParseNetscapeLine(item->data);
        if (!cookie || cookie->expiredAt(now))
            continue;
        // A cookie that was never marked keeps SameSite::Unset.
        if (const auto known = sameSite_.find(IdentityKey(*cookie)); known != sameSite_.end())
            cookie->sameSite = MarkHeld(known->second, *cookie);
        cookies.push_back(std::move(*cookie));
    }
    curl_slist_free_all(list);
    return cookies;
}

std::optional<Cookie> CookieJar::find(const std::string& name, const std::string& host) const {
    // Scans a fresh all() in libcurl's order; an empty host matches any domain.
    for (auto& cookie : all()) {
        if (cookie.name == name && (host.empty() || DomainMatches(cookie, host)))
            return cookie;
    }
    return std::nullopt;
}

void CookieJar::set(const Cookie& cookie) {
    EasyOnShare easy(share_);
    // libcurl adds the line or replaces its own matching cookie; the mark is then set, or erased
    // when it is Unset.
    curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, NetscapeLine(cookie).c_str());
    mark(cookie, cookie.sameSite);
}

void CookieJar::setSameSite(const Cookie& setCookie, SameSite sameSite) {
    // A cookie libcurl refused (a Domain its host may not set, Secure over plain http) is not the one
    // held under its name: that one keeps its mark.
    const std::vector<Cookie> held = all();
    // The cookie counts as taken only when one held has the same identity, value and Secure flag.
    const bool taken = std::ranges::any_of(held, [&](const Cookie& cookie) {
        return IdentityKey(cookie) == IdentityKey(setCookie) && cookie.value == setCookie.value &&
               cookie.secure == setCookie.secure;
    });
    if (!taken)
        return;
    // A SameSite=None cookie without Secure is dropped rather than marked.
    if (sameSite == SameSite::None && !setCookie.secure)
        remove(setCookie);
    else
        mark(setCookie, sameSite);
}

// Unset erases the key, so the map holds only real marks.
void CookieJar::mark(const Cookie& identity, SameSite sameSite) {
    if (sameSite == SameSite::Unset)
        sameSite_.erase(IdentityKey(identity));
    else
        sameSite_[IdentityKey(identity)] = sameSite;
}

void CookieJar::remove(const Cookie& cookie) {
    // An expired namesake replaces the cookie, and libcurl never sends or lists it.
    Cookie expired = cookie;
    // Any non-zero expiry in the past counts as expired, whereas 0 would mean a session cookie.
    expired.expires = 1;
    // Unset makes set() erase the mark as well.
    expired.sameSite = SameSite::Unset;
    set(expired);
}

void CookieJar::clear() {
    EasyOnShare easy(share_);
    // "ALL" wipes libcurl's cookies; the marks go too, so none carries over to a later cookie with
    // the same key.
    curl_easy_setopt(easy.get(), CURLOPT_COOKIELIST, "ALL");
    sameSite_.clear();
}

void CookieJar::attach(CURL* easy) const {
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    // An empty cookie file turns on libcurl's cookie engine for this handle without reading any
    // file.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

} // namespace platform

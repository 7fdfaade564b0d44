#pragma once

#include "platform/net/cookie_jar.h"
#include "platform/net/http_response.h"
#include "platform/net/http_settings.h"
#include "platform/net/transfer_clock.h"
#include "platform/net/transfer_run.h"

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What an answer is for, which bounds its size: a page (HTML or any answer read whole), a feed (a
// list the program reads line by line or entry by entry), a file downloaded to disk.
enum class AnswerKind { Page, Feed, File };

// The largest body of each kind; a larger answer is a failure.
std::size_t AnswerSizeBound(AnswerKind kind);

// A blocking HTTP client over one libcurl easy handle: its own cookies, its own settings, no proxy
// (proxy variables of the environment are ignored), TLS checked against the trusted roots with the
// host name. Only http and https addresses are fetched, also in redirects, and an https request is
// never redirected to http. Each request ends when its whole answer has not come within the read
// time-out (a file download: when it stays silent that long, or has not come within its own deadline),
// or when its body outgrows its kind's bound.
class HttpClient {
  public:
    explicit HttpClient(HttpSettings settings = HttpSettings::Runtime());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Freeing the client and creating it anew: the given settings, no cookies, no open connection.
    void reset(HttpSettings settings = HttpSettings::Runtime());

    HttpSettings& settings() { return settings_; }
    const HttpSettings& settings() const { return settings_; }

    CookieJar& cookies() { return cookies_; }
    const CookieJar& cookies() const { return cookies_; }

    HttpResponse get(const std::string& url, AnswerKind kind = AnswerKind::Page);
    // Posts the bytes as they are, with the settings' content type.
    HttpResponse post(const std::string& url, std::string_view body);
    HttpResponse post(const std::string& url, std::string_view body, const std::string& contentType);

    // Called about every 50 ms while a request waits, so that a caller can keep its window alive;
    // answering true abandons the request. Kept across reset(). With a hook, a request made on the
    // application's thread waits in an event loop that drives the transfer, so any loop that runs
    // meanwhile (a dialog opened by a handler) keeps it going, and an answer that came then stands.
    // While a request waits, another request on this client fails at once and a reset waits until
    // the request in progress has ended.
    using WaitHook = std::function<bool()>;
    void setWaitHook(WaitHook hook) { waitHook_ = std::move(hook); }
    const WaitHook& waitHook() const { return waitHook_; }
    // True while a request of this client waits for its answer (its wait hook is then running).
    bool waiting() const { return busy_; }

    // Streams the body of a GET into a new temporary file beside target and renames it over target
    // only when the whole body came with a 2xx status; otherwise target stays as it was, the temporary
    // file is removed and the response says why. The response's body stays empty. A body of more than
    // sizeBound bytes fails.
    HttpResponse downloadToFile(const std::string& url, const std::filesystem::path& target,
                                std::uint64_t sizeBound = AnswerSizeBound(AnswerKind::File));

    // Roots for every client whose settings name no CA file (tests point this at their test CA).
    // Starts as the environment variable QUORVEL_CA_FILE; empty means the system roots.
    static void SetDefaultCaFile(const std::string& path);
    static std::string DefaultCaFile();

  private:
    // One request: a GET, or a POST when postBody is given; the body goes to sink when it is given.
    HttpResponse perform(const std::string& url, const std::string_view* postBody,
                         const std::string& contentType, std::FILE* sink, AnswerKind kind,
                         std::uint64_t sizeBound);
    // Runs the prepared transfer to its end, its deadline or its abandonment.
    TransferEnd run(const TransferClock& clock);
    void recreate(HttpSettings settings);

    HttpSettings settings_;
    CookieJar cookies_;
    CURL* easy_;
    CURLM* multi_;
    WaitHook waitHook_;
    bool busy_ = false;
    std::optional<HttpSettings> pendingReset_;
};

} // namespace platform

/*
 * Performs HTTP requests for one client over a single easy handle and a single multi handle that
 * are reused, with the client's cookie jar attached to every request. get, post and downloadToFile
 * all go through perform. It resets and configures the easy handle, points the header, body and
 * progress callbacks at a Transfer on its stack, blocks in run, and turns curl's result, the size,
 * silence and deadline checks and the status into an HttpResponse. busy_ refuses a request made
 * while another runs and defers reset to that request's end.
 */
#include "platform/net/http_client.h"

#include "platform/net/curl_global.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include <strings.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A file download has no whole-answer deadline of its own in its settings: the read time-out bounds
// its silences and this bounds the whole transfer, so a slow line still completes an update.
constexpr std::chrono::minutes kFileDownloadDeadline{15};

constexpr long kMaxRedirects = 15;
constexpr char kFormContentType[] = "application/x-www-form-urlencoded";
constexpr char kReadTimeoutText[] = "Read timed out";

std::mutex defaultCaMutex;

// Taken from the environment once, at first use; SetDefaultCaFile replaces it afterwards. Both
// accessors hold defaultCaMutex.
std::string& DefaultCaFileValue() {
    static std::string value = [] {
        const char* fromEnvironment = std::getenv("QUORVEL_CA_FILE");
        return std::string(fromEnvironment != nullptr ? fromEnvironment : "");
    }();
    return value;
}

// Header lines arrive with their CRLF, which is trimmed here together with trailing spaces and
// tabs.
std::string TrimLineEnd(std::string text) {
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

constexpr char kTooLargeText[] = "Answer too large";
constexpr char kBusyText[] = "Client busy with another request";
constexpr char kAbandonedText[] = "Request abandoned";
constexpr std::chrono::milliseconds kHookInterval{50};
constexpr std::chrono::milliseconds kLongestPoll{200};

constexpr std::size_t kMiB = 1024 * 1024;

// What the callbacks of one transfer share.
struct Transfer {
    // Set by perform before the transfer starts; the callbacks read and update the rest while run
    // drives it.
    CURL* easy = nullptr;
    HttpResponse* response = nullptr;
    std::FILE* sink = nullptr;
    // sizeBound caps the body in bytes; received counts the bytes admitted for the current answer
    // only.
    std::uint64_t sizeBound = 0;
    std::uint64_t received = 0;
    bool tooLarge = false;
    // Silences are bounded only for a file download; other answers have a whole-answer deadline.
    std::optional<std::chrono::milliseconds> silenceBound;
    // Starts when the Transfer is made, so a download that is silent from the start is timed from
    // then.
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool idleTooLong = false;

    // A new status line starts a new answer (a redirect followed, an interim 1xx): only the last
    // answer's headers and body are kept, and its address, which a redirect refused later leaves.
    void startAnswer(std::string statusLine) {
        // The address is taken at each status line, so after a redirect it names the answer
        // actually kept.
        const char* url = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr)
            response->finalUrl = url;
        response->statusLine = std::move(statusLine);
        response->headers.clear();
        response->body.clear();
        received = 0;
        // A file sink is emptied too, so an earlier answer's body does not stay in the download.
        // It is flushed first so that buffered bytes cannot land after the truncation.
        if (sink != nullptr) {
            std::fflush(sink);
            if (ftruncate(fileno(sink), 0) == 0)
                std::rewind(sink);
        }
    }

    // False, and the transfer marked, when the bytes would take the body past its bound.
    bool admit(std::uint64_t more) {
        // Written as a subtraction so that received plus more cannot overflow; received never
        // passes sizeBound. With a bound of 100 and 90 received, 10 more bytes pass and 11 fail.
        if (more > sizeBound - received) {
            tooLarge = true;
            return false;
        }
        received += more;
        return true;
    }
};

// An answer that announces a body beyond the bound is refused before its first byte.
bool AnnouncedTooLarge(Transfer& transfer, const std::string& name, const std::string& value) {
    // Header names compare without case.
    if (strcasecmp(name.c_str(), "Content-Length") != 0)
        return false;
    // A value that is not a number reads as 0 and passes.
    const unsigned long long announced = std::strtoull(value.c_str(), nullptr, 10);
    transfer.tooLarge = announced > transfer.sizeBound;
    return transfer.tooLarge;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string line = TrimLineEnd(std::string(data, length));
    // A status line starts a new answer; any other line with a colon is a header, and one without
    // a colon (the blank end line) is skipped.
    if (line.rfind("HTTP/", 0) == 0) {
        transfer.startAnswer(std::move(line));
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        auto valueStart = line.find_first_not_of(" \t", colon + 1);
        std::string name = line.substr(0, colon);
        std::string value = valueStart == std::string::npos ? "" : line.substr(valueStart);
        // Returning less than the length makes curl stop the transfer with a write error.
        if (AnnouncedTooLarge(transfer, name, value))
            return 0;
        transfer.response->headers.emplace_back(std::move(name), std::move(value));
    }
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (!transfer.admit(length))
        return 0;
    if (transfer.sink != nullptr)
        return std::fwrite(data, 1, length, transfer.sink);
    transfer.response->body.append(data, length);
    return length;
}

// The silence bound of a download: a long download that keeps moving is not cut off by it.
int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (!transfer.silenceBound)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    // Any change in either count restarts the silence.
    if (downloaded != transfer.lastDown || uploaded != transfer.lastUp) {
        transfer.lastDown = downloaded;
        transfer.lastUp = uploaded;
        transfer.lastActivity = now;
        return 0;
    }
    if (now - transfer.lastActivity > *transfer.silenceBound) {
        transfer.idleTooLong = true;
        // A non-zero return makes curl abort the transfer.
        return 1;
    }
    return 0;
}

curl_slist* HeaderLines(const HttpSettings& settings, const std::string* contentType) {
    curl_slist* lines = nullptr;
    if (!settings.accept.empty())
        lines = curl_slist_append(lines, ("Accept: " + settings.accept).c_str());
    if (contentType != nullptr)
        lines = curl_slist_append(lines, ("Content-Type: " + *contentType).c_str());
    // No "Expect: 100-continue" pause before larger bodies.
    lines = curl_slist_append(lines, "Expect:");
    for (const auto& line : settings.extraHeaders)
        lines = curl_slist_append(lines, line.c_str());
    return lines;
}

// A secure request is followed only to secure addresses: its answer (and a 307's body) never goes in
// the clear.
void LimitRedirectsToSchemeOf(CURL* easy, const std::string& url) {
    const bool secure = url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
}

void ApplySettings(CURL* easy, const HttpSettings& settings) {
    // Only http and https are allowed, and the empty proxy string makes curl use no proxy, even
    // one named in the environment.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // IPv4 only: libcurl then sends every *.localhost name to 127.0.0.1 alone, never ::1 first.
    curl_easy_setopt(easy, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, settings.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    if (!settings.referer.empty())
        curl_easy_setopt(easy, CURLOPT_REFERER, settings.referer.c_str());
    // The peer's certificate and its host name are both checked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The client's own CA file wins, then the process default; when both are empty, curl's
    // built-in store is used.
    const std::string caFile = settings.caFile.empty() ? HttpClient::DefaultCaFile() : settings.caFile;
    if (!caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
}

// A new file beside target for the download, with target's permission bits when it exists and the
// user's alone (mkstemp's 0600) when it does not.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    std::string pattern = target.string() + ".download-XXXXXX";
    // mkstemp fills in the XXXXXX of pattern in place and opens the file exclusively.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    struct stat existing {};
    // Only the permission bits, including setuid, setgid and sticky, are copied, not the file
    // type.
    if (stat(target.c_str(), &existing) == 0)
        fchmod(fd, existing.st_mode & 07777);
    created = pattern;
    return fdopen(fd, "wb");
}

bool CloseSynced(std::FILE* file) {
    // Flushed and synced before closing, so the bytes are on disk before the rename; fclose runs
    // even when the flush fails.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && flushed;
}

void FailWith(HttpResponse& response, const char* text) {
    // The body is cleared so that a partial answer cannot pass for a whole one.
    response.error = text;
    response.body.clear();
}

} // namespace

// Feed gives 4 MiB (4194304 bytes), File 256 MiB, and Page or any other value 16 MiB.
std::size_t AnswerSizeBound(AnswerKind kind) {
    switch (kind) {
    case AnswerKind::Feed:
        return 4 * kMiB;
    case AnswerKind::File:
        return 256 * kMiB;
    case AnswerKind::Page:
        break;
    }
    return 16 * kMiB;
}

// curl's global set-up is done before the first handle is made.
HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    EnsureCurlInitialized();
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    curl_easy_cleanup(easy_);
    curl_multi_cleanup(multi_);
}

// A reset asked for during a transfer, for example from the wait hook, is kept and applied when
// perform ends.
void HttpClient::reset(HttpSettings settings) {
    if (busy_)
        pendingReset_ = std::move(settings);
    else
        recreate(std::move(settings));
}

void HttpClient::recreate(HttpSettings settings) {
    // A new easy handle drops the old one's connections; the cookies are cleared with it, while
    // the multi handle stays.
    curl_easy_cleanup(easy_);
    easy_ = curl_easy_init();
    cookies_.clear();
    settings_ = std::move(settings);
}

HttpResponse HttpClient::get(const std::string& url, AnswerKind kind) {
    return perform(url, nullptr, {}, nullptr, kind, AnswerSizeBound(kind));
}

HttpResponse HttpClient::post(const std::string& url, std::string_view body) {
    // Without a configured content type, the body is sent as a form.
    return post(url, body, settings_.contentType.empty() ? kFormContentType : settings_.contentType);
}

HttpResponse HttpClient::post(const std::string& url, std::string_view body, const std::string& contentType) {
    return perform(url, &body, contentType, nullptr, AnswerKind::Page, AnswerSizeBound(AnswerKind::Page));
}

HttpResponse HttpClient::downloadToFile(const std::string& url, const std::filesystem::path& target,
                                        std::uint64_t sizeBound) {
    std::filesystem::path temporary;
    std::FILE* sink = CreateTemporaryBeside(target, temporary);
    if (sink == nullptr) {
        HttpResponse response;
        response.error = "Cannot create a file beside " + target.string();
        return response;
    }
    // A download's answer is bounded by the caller's sizeBound, not by AnswerSizeBound.
    HttpResponse response = perform(url, nullptr, {}, sink, AnswerKind::File, sizeBound);
    const bool written = CloseSynced(sink);
    std::error_code failure;
    // Each step runs only while the response is still ok, so the first failure's text stands. The
    // target is replaced only after a complete, synced write, and on any failure the temporary is
    // removed and the target left as it was.
    if (response.ok() && !written)
        response.error = "Cannot write " + temporary.string();
    if (response.ok())
        std::filesystem::rename(temporary, target, failure);
    if (response.ok() && failure)
        response.error = "Cannot replace " + target.string() + ": " + failure.message();
    if (!response.ok())
        std::filesystem::remove(temporary, failure);
    return response;
}

void HttpClient::SetDefaultCaFile(const std::string& path) {
    std::lock_guard lock(defaultCaMutex);
    DefaultCaFileValue() = path;
}

std::string HttpClient::DefaultCaFile() {
    std::lock_guard lock(defaultCaMutex);
    return DefaultCaFileValue();
}

HttpResponse HttpClient::perform(const std::string& url, const std::string_view* postBody,
                                 const std::string& contentType, std::FILE* sink, AnswerKind kind,
                                 std::uint64_t sizeBound) {
    HttpResponse response;
    // A request made during another, for instance from the wait hook, is refused rather than run
    // on the busy easy handle.
    if (busy_) {
        response.error = kBusyText;
        return response;
    }
    Transfer transfer;
    transfer.easy = easy_;
    transfer.response = &response;
    transfer.sink = sink;
    transfer.sizeBound = sizeBound;
    const bool download = kind == AnswerKind::File;
    // Only a download gets a silence bound; its deadline is the 15-minute one, while other answers
    // have the read time-out as their whole deadline.
    if (download)
        transfer.silenceBound = settings_.readTimeout;
    const auto deadline =
        std::chrono::steady_clock::now() +
        (download ? std::chrono::duration_cast<std::chrono::milliseconds>(kFileDownloadDeadline)
                  : settings_.readTimeout);

    // Options from the last request are cleared, so the jar is attached again below; the live
    // connections stay for reuse.
    curl_easy_reset(easy_);
    ApplySettings(easy_, settings_);
    cookies_.attach(easy_);
    curl_slist* headerLines = HeaderLines(settings_, postBody != nullptr ? &contentType : nullptr);
    // The buffer must live until curl is done with the handle; on this stack it outlasts run.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    LimitRedirectsToSchemeOf(easy_, url);
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerLines);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, &transfer);
    if (postBody != nullptr) {
        // curl does not copy POSTFIELDS, so the body must outlive run. The explicit size stops
        // curl from measuring it as a C string, so a binary body with zero bytes is sent whole.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, postBody->data());
    }

    bool pastDeadline = false;
    const CURLcode result = run(deadline, pastDeadline, response.abandoned);
    curl_slist_free_all(headerLines);

    // The code of the last answer, 0 when none came.
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    const char* finalUrl = nullptr;
    // Without any answer, the address asked for.
    if (response.finalUrl.empty() &&
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl != nullptr)
        response.finalUrl = finalUrl;

    // The order picks one cause. An answer refused as too large also ends with a curl write error,
    // and it is reported as "Answer too large" because tooLarge is checked before result.
    if (transfer.idleTooLong || pastDeadline) {
        FailWith(response, kReadTimeoutText);
        response.timedOut = true;
    } else if (response.abandoned) {
        FailWith(response, kAbandonedText);
    } else if (transfer.tooLarge) {
        FailWith(response, kTooLargeText);
        response.tooLarge = true;
    } else if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
        response.errorDetail = errorText;
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    } else if (status < 200 || status > 299) {
        response.error =
            response.statusLine.empty() ? "HTTP status " + std::to_string(status) : response.statusLine;
    }
    // Applied only now, after the handle is out of the multi and the response is complete.
    if (pendingReset_) {
        recreate(std::move(*pendingReset_));
        pendingReset_.reset();
    }
    return response;
}

// Blocks while the multi moves the easy handle on. Between steps it calls the wait hook every
// kHookInterval and stops at the deadline, then takes the done message's code and removes the
// handle.
CURLcode HttpClient::run(std::chrono::steady_clock::time_point deadline, bool& pastDeadline, bool& abandoned) {
    // A copy: the hook may set another hook on this client while it runs.
    const WaitHook hook = waitHook_;
    auto nextHookCall = std::chrono::steady_clock::now() + kHookInterval;
    // busy_ stays set for the whole loop, hook calls included, and so refuses nested requests.
    busy_ = true;
    curl_multi_add_handle(multi_, easy_);
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0)
            break;
        auto now = std::chrono::steady_clock::now();
        if (hook && now >= nextHookCall) {
            abandoned = hook();
            // The clock is read again because the hook may have taken a while.
            now = std::chrono::steady_clock::now();
            nextHookCall = now + kHookInterval;
        }
        // The deadline is checked only when the hook did not abandon, so an abandoned request is
        // never reported as a time-out.
        pastDeadline = !abandoned && now >= deadline;
        if (pastDeadline || abandoned)
            break;
        // The wake is the earliest of the deadline and the next hook call, or 200 ms without a
        // hook. With the deadline 30 ms away and the hook 50 ms away, the poll lasts 31 ms.
        const auto wake = std::min(deadline, hook ? nextHookCall : now + kLongestPoll);
        // duration_cast truncates, and the added millisecond keeps the poll from ending just
        // before the wake; since now is before the wake here, the poll lasts at least 1 ms.
        const auto poll = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now) + std::chrono::milliseconds(1);
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(poll.count()), nullptr);
    }
    int queued = 0;
    // All messages are drained so none is left for the next request on this multi.
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy_)
            result = message->data.result;
    }
    curl_multi_remove_handle(multi_, easy_);
    // Cleared only after the handle is removed, so the next request finds the multi empty.
    busy_ = false;
    return result;
}

} // namespace platform

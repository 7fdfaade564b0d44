/*
 * Sends HTTP requests through one libcurl easy handle per client and turns each outcome into an
 * HttpResponse. get, post and downloadToFile all go through perform, which resets the handle,
 * reapplies the settings and cookies, and installs three callbacks that share one Transfer:
 * OnHeader and OnBody fill the response (or a file), OnProgress watches for silence. perform then
 * sets error and timedOut from, in turn, the idle abort, the libcurl result and the status code. A
 * download goes to a temporary file beside the target that replaces it only after a successful,
 * flushed transfer. The default CA file is process-wide, read once from the environment and
 * guarded by a mutex.
 */
#include "platform/http_client.h"

#include "platform/curl_global.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr long kMaxRedirects = 15;
constexpr char kFormContentType[] = "application/x-www-form-urlencoded";
constexpr char kReadTimeoutText[] = "Read timed out";

std::mutex defaultCaMutex;

// Initialised on first use from the QUORVEL_CA_FILE environment variable, empty when unset;
// afterwards only SetDefaultCaFile changes it, and both accessors hold defaultCaMutex around every
// use.
std::string& DefaultCaFileValue() {
    static std::string value = [] {
        const char* fromEnvironment = std::getenv("QUORVEL_CA_FILE");
        return std::string(fromEnvironment != nullptr ? fromEnvironment : "");
    }();
    return value;
}

// libcurl hands header lines with their line end, so "Content-Type: text/html\r\n" becomes
// "Content-Type: text/html"; the blank line ending the headers becomes empty.
std::string TrimLineEnd(std::string text) {
    while (!text.empty() &&
           (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// What the callbacks of one transfer share.
struct Transfer {
    HttpResponse* response = nullptr;
    std::FILE* sink = nullptr;
    std::chrono::milliseconds readTimeout{0};
    // Starts when the Transfer is made, so silence before the first byte counts toward the read
    // time-out as well.
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    // The byte counts seen at the last progress call; any change in either one counts as activity.
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    // Set when OnProgress aborts, so perform reports a read time-out instead of libcurl's generic
    // abort error.
    bool idleTooLong = false;

    // A new status line starts a new answer (a redirect followed, an interim 1xx): only the last
    // answer's headers and body are kept.
    void startAnswer(std::string statusLine) {
        response->statusLine = std::move(statusLine);
        response->headers.clear();
        response->body.clear();
        if (sink != nullptr) {
            // The flush comes first so that bytes of the earlier answer still buffered are not
            // written after the truncation; the rewind happens only when truncating worked.
            std::fflush(sink);
            if (ftruncate(fileno(sink), 0) == 0)
                std::rewind(sink);
        }
    }
};

// Called once per header line, status lines included; returning the full length is required, as
// libcurl treats any other count as an error and stops.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string line = TrimLineEnd(std::string(data, length));
    if (line.rfind("HTTP/", 0) == 0) {
        transfer.startAnswer(std::move(line));
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        auto valueStart = line.find_first_not_of(" \t", colon + 1);
        transfer.response->headers.emplace_back(
            line.substr(0, colon), valueStart == std::string::npos ? "" : line.substr(valueStart));
    }
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (transfer.sink != nullptr)
        return std::fwrite(data, 1, length, transfer.sink);
    transfer.response->body.append(data, length);
    return length;
}

// The read time-out counts silence, not the whole transfer, so a long download that keeps moving
// is never cut off. libcurl calls this at least once a second, also while nothing arrives.
int OnProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<Transfer*>(user);
    const auto now = std::chrono::steady_clock::now();
    if (downloaded != transfer.lastDown || uploaded != transfer.lastUp) {
        transfer.lastDown = downloaded;
        transfer.lastUp = uploaded;
        transfer.lastActivity = now;
        return 0;
    }
    // Returning nonzero aborts the transfer. With a 30 s read time-out, a transfer whose counts
    // stop changing at time t is aborted by the first call later than t + 30 s.
    if (now - transfer.lastActivity > transfer.readTimeout) {
        transfer.idleTooLong = true;
        return 1;
    }
    return 0;
}

// The list is owned by the caller, who frees it with curl_slist_free_all once the transfer is
// over. Content-Type is sent only for posts (contentType not null), and extra headers go last, in
// the order given.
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

// perform resets the handle before each request, so these options are set anew every time, never
// carried over from the last request.
void ApplySettings(CURL* easy, const HttpSettings& settings) {
    // Only http and https may be used, for redirect targets as well as the first URL.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // An empty proxy string turns proxies off entirely, including any named in the environment.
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
    // Both the peer certificate and the host name are checked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A CA file in the client's settings wins over the process default; when both are empty,
    // libcurl's own default bundle is used.
    const std::string caFile = settings.caFile.empty() ? HttpClient::DefaultCaFile() : settings.caFile;
    if (!caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
}

// A new file beside target for the download, with target's permission bits when it exists.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    std::string pattern = target.string() + ".download-XXXXXX";
    // mkstemp replaces the XXXXXX in place, so pattern holds the real name afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0) {
        // Copying the target's mode keeps its permissions once the temporary file is renamed over
        // it.
        fchmod(fd, existing.st_mode & 07777);
    } else {
        // The umask can only be read by setting it, so it is set to 0 and put back at once; with a
        // umask of 022 the file gets 0644, as a newly created file would.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    created = pattern;
    return fdopen(fd, "wb");
}

bool CloseSynced(std::FILE* file) {
    // fflush moves the stdio buffer to the kernel and fsync moves it to disk; the file is closed
    // even when either fails, and only true when all three steps worked.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && flushed;
}

} // namespace

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    EnsureCurlInitialized();
    easy_ = curl_easy_init();
}

HttpClient::~HttpClient() {
    curl_easy_cleanup(easy_);
}

// A fresh handle and cleared cookies mean nothing of the earlier session carries into the new
// settings.
void HttpClient::reset(HttpSettings settings) {
    curl_easy_cleanup(easy_);
    easy_ = curl_easy_init();
    cookies_.clear();
    settings_ = std::move(settings);
}

HttpResponse HttpClient::get(const std::string& url) {
    return perform(url, nullptr, {}, nullptr);
}

HttpResponse HttpClient::post(const std::string& url, std::string_view body) {
    // Without a content type in the settings, the body is sent as a form.
    return post(url, body, settings_.contentType.empty() ? kFormContentType : settings_.contentType);
}

HttpResponse HttpClient::post(const std::string& url, std::string_view body, const std::string& contentType) {
    return perform(url, &body, contentType, nullptr);
}

// The target is replaced only after a successful transfer whose file was flushed; otherwise the
// temporary file is removed and the target stays as it was. Being beside the target, the temporary
// file is renamed on the same file system.
HttpResponse HttpClient::downloadToFile(const std::string& url, const std::filesystem::path& target) {
    std::filesystem::path temporary;
    std::FILE* sink = CreateTemporaryBeside(target, temporary);
    if (sink == nullptr) {
        HttpResponse response;
        response.error = "Cannot create a file beside " + target.string();
        return response;
    }
    HttpResponse response = perform(url, nullptr, {}, sink);
    const bool written = CloseSynced(sink);
    std::error_code failure;
    // Each step runs only while the response still counts as ok, so the first failure is the one
    // reported, and the last check removes the temporary file on any of them.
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
                                 const std::string& contentType, std::FILE* sink) {
    HttpResponse response;
    Transfer transfer;
    transfer.response = &response;
    transfer.sink = sink;
    transfer.readTimeout = settings_.readTimeout;

    // curl_easy_reset clears the options of the previous request while keeping open connections
    // and caches for reuse.
    curl_easy_reset(easy_);
    ApplySettings(easy_, settings_);
    cookies_.attach(easy_);
    curl_slist* headerLines = HeaderLines(settings_, postBody != nullptr ? &contentType : nullptr);
    // libcurl writes its detailed message here during the transfer, so the buffer must live until
    // curl_easy_perform returns.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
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
        // With the size given, libcurl sends the bytes whole, NUL bytes included, instead of
        // reading up to the first NUL; it does not copy them, so the body must outlive the
        // transfer, which the caller's argument does.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, postBody->data());
    }

    const CURLcode result = curl_easy_perform(easy_);
    curl_slist_free_all(headerLines);

    long status = 0;
    // The status is 0 when no answer arrived at all.
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    const char* finalUrl = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl != nullptr)
        response.finalUrl = finalUrl;

    // Checked first because an abort from OnProgress also makes result fail, and that message
    // would hide the time-out.
    if (transfer.idleTooLong) {
        response.error = kReadTimeoutText;
        response.timedOut = true;
    } else if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
        response.errorDetail = errorText;
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    } else if (status < 200 || status > 299) {
        response.error =
            response.statusLine.empty() ? "HTTP status " + std::to_string(status) : response.statusLine;
    }
    return response;
}

} // namespace platform

#include "platform/browser/page_loader.h"

#include "platform/browser/browser_profile.h"
#include "platform/browser/chromium_cookie_mirror.h"
#include "platform/browser/cross_site_cookies.h"
#include "platform/net/curl_socket_pump.h"
#include "platform/browser/page_display.h"
#include "platform/clock.h"
#include "platform/net/cookie_jar.h"
#include "platform/net/curl_global.h"
#include "platform/net/http_client.h"
#include "platform/net/set_cookie_same_site.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace platform::browser {
namespace {

constexpr int kMaxRedirects = 20;
constexpr long kConnectTimeoutSeconds = 30;
// A page still coming this long after it was asked for, redirects included, is given up, well after
// the waits' watchdog.
constexpr std::uint32_t kWholeNavigationMs = 180000;
constexpr char kTooLateText[] = "The page did not come in time.";

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QList<QByteArray> HeaderValues(const QList<QByteArray>& lines, const QByteArray& name) {
    QList<QByteArray> values;
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            values.append(line.mid(colon + 1).trimmed());
    }
    return values;
}

QByteArray HeaderValue(const QList<QByteArray>& lines, const QByteArray& name) {
    const QList<QByteArray> values = HeaderValues(lines, name);
    return values.isEmpty() ? QByteArray() : values.first();
}

// Several Referrer-Policy headers count as one joined with commas.
std::optional<ReferrerPolicy> AnswerReferrerPolicy(const QList<QByteArray>& lines) {
    return ReferrerPolicyFromHeader(HeaderValues(lines, "Referrer-Policy").join(','));
}

// At least 1: libcurl reads 0 as no limit at all.
std::int64_t RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max<std::int64_t>(left.count(), 1);
}

// libcurl keeps no SameSite: the jar notes it for each cookie the answer set, not for one libcurl refused.
void NoteSameSite(const QList<QByteArray>& responseHeaders, const QUrl& url, platform::CookieJar& jar) {
    const std::string host = url.host().toStdString();
    const std::string path = url.path(QUrl::FullyEncoded).toStdString();
    const bool https = url.scheme() == u"https";
    for (const QByteArray& line : responseHeaders) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().compare("Set-Cookie", Qt::CaseInsensitive) != 0)
            continue;
        const auto cookie = platform::SameSiteCookieOf(line.mid(colon + 1).toStdString(), host, path);
        if (cookie && platform::TakenFromHost(*cookie, host, https))
            jar.setSameSite(*cookie, cookie->sameSite);
    }
}

bool IsContentHeader(const QByteArray& line) {
    return line.trimmed().toLower().startsWith("content-");
}

} // namespace

struct PageLoader::Transfer {
    PageRequest request;
    int hops = 0;
    std::chrono::steady_clock::time_point deadline;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    QByteArray encodedUrl;
    QByteArray referrer;
    QByteArray received;
    QList<QByteArray> responseHeaders;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    // A hop of a load that a page on another site started sends only the cookies Chromium would.
    std::unique_ptr<CrossSiteHopJar> crossSiteJar;

    ~Transfer() { release(); }

    void release() {
        if (easy)
            curl_easy_cleanup(easy);
        easy = nullptr;
        if (headers)
            curl_slist_free_all(headers);
        headers = nullptr;
    }

    // Refusing the bytes (returning less than given) ends the transfer with a write error.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        if (static_cast<std::size_t>(transfer->received.size()) + size * count > kPageSizeBound) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->received.append(data, static_cast<qsizetype>(size * count));
        return size * count;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
        // Each response of a redirect chain (and an interim 100) starts with its status line.
        if (line.startsWith("HTTP/"))
            transfer->responseHeaders.clear();
        else if (!line.isEmpty())
            transfer->responseHeaders.append(line);
        return size * count;
    }
};

PageLoader::PageLoader(platform::CookieJar& jar, ChromiumCookieMirror& mirror, QObject* parent)
    : QObject(parent), m_jar(jar), m_mirror(mirror) {
    EnsureCurlInitialized();
    m_multi = curl_multi_init();
    m_pump = new CurlSocketPump(
        m_multi, [this] { takeFinished(); }, this);
}

PageLoader::~PageLoader() {
    cancel();
    delete m_pump;
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

bool PageLoader::busy() const {
    return m_transfer != nullptr;
}

void PageLoader::start(const PageRequest& request) {
    cancel();
    m_transfer = std::make_unique<Transfer>();
    m_transfer->request = request;
    m_transfer->deadline = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(platform::HangTimeoutMs(kWholeNavigationMs));
    launch();
}

void PageLoader::cancel() {
    if (!m_transfer)
        return;
    if (m_transfer->easy)
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), m_transfer->easy);
    m_transfer.reset();
}

void PageLoader::launch() {
    Transfer& t = *m_transfer;
    t.release();
    t.received.clear();
    t.responseHeaders.clear();
    t.tooLarge = false;
    t.errorText[0] = '\0';
    t.encodedUrl = t.request.url.toEncoded();
    t.referrer = ReferrerValue(t.request.referrer, t.request.referrerPolicy, t.request.url);

    t.headers = curl_slist_append(t.headers, "Accept: text/html, application/xhtml+xml, */*");
    t.headers = curl_slist_append(t.headers, "Accept-Language: ja-JP");
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const QByteArray& line : t.request.headerLines)
        t.headers = curl_slist_append(t.headers, line.constData());

    CURL* easy = curl_easy_init();
    t.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.encodedUrl.constData());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The roots the program's HTTP clients trust by default trust the browser's pages too.
    const std::string caFile = platform::HttpClient::DefaultCaFile();
    if (!caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(RemainingMs(t.deadline)));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kPageSizeBound));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    t.crossSiteJar.reset();
    if (t.request.initiator.isValid() && IsCrossSite(t.request.initiator, t.request.url)) {
        t.crossSiteJar = std::make_unique<CrossSiteHopJar>(m_jar, t.request.post);
        t.crossSiteJar->jar().attach(easy);
    } else {
        m_jar.attach(easy);
    }
    if (!t.referrer.isEmpty())
        curl_easy_setopt(easy, CURLOPT_REFERER, t.referrer.constData());
    if (t.request.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, t.request.body.constData());
    }
    // The transfer starts from the pump's timer, so completions never come inside start().
    curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
}

void PageLoader::takeFinished() {
    if (!m_transfer)
        return;
    auto* multi = static_cast<CURLM*>(m_multi);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && m_transfer && message->easy_handle == m_transfer->easy) {
            curl_multi_remove_handle(multi, message->easy_handle);
            complete(message->data.result);
            return;
        }
    }
}

void PageLoader::complete(int curlCode) {
    Transfer& t = *m_transfer;
    if (t.crossSiteJar)
        t.crossSiteJar->carryChangesTo(m_jar);
    NoteSameSite(t.responseHeaders, t.request.url, m_jar);
    // Chromium gets this answer's cookies before the page or the next hop is asked for.
    m_mirror.copyJarChangesToChromium();
    PageResponse response;
    response.finalUrl = t.request.url;
    if (curlCode == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
        const QByteArray location = HeaderValue(t.responseHeaders, "Location");
        // A redirect without a Location shows its own body, as browsers do.
        if (IsRedirect(response.status) && !location.isEmpty()) {
            response.error = followRedirect(location);
            if (response.error.isEmpty())
                return;
        } else {
            response.transportOk = true;
            response.contentType = HeaderValue(t.responseHeaders, "Content-Type");
            response.referrerPolicy = AnswerReferrerPolicy(t.responseHeaders);
            response.referrer = QUrl::fromEncoded(t.referrer);
            response.refresh = HeaderValue(t.responseHeaders, "Refresh");
            response.body = t.received;
        }
    } else if (t.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        response.error = QString::fromLatin1(kPageTooLargeText);
    } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
        // The navigation's deadline (or the connect time-out within it) ran out, on whichever hop.
        response.error = QString::fromLatin1(kTooLateText);
    } else {
        response.error = QString::fromUtf8(
            t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode)));
    }
    m_transfer.reset();
    emit finished(response);
}

QString PageLoader::followRedirect(const QByteArray& location) {
    Transfer& t = *m_transfer;
    // A loop ends here too: it never stops redirecting.
    if (t.hops >= kMaxRedirects)
        return QStringLiteral("Too many redirects.");
    const QUrl target = t.request.url.resolved(QUrl::fromEncoded(location));
    if (target.scheme() != u"http" && target.scheme() != u"https")
        return QStringLiteral("Redirected to an address that cannot be loaded: ") + target.toDisplayString();
    if (std::chrono::steady_clock::now() >= t.deadline)
        return QString::fromLatin1(kTooLateText);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // As browsers do: 303 always, and 301/302 after a POST, continue as a GET without the body.
    if (status == 303 || (t.request.post && (status == 301 || status == 302))) {
        t.request.post = false;
        t.request.body.clear();
        t.request.headerLines.removeIf(IsContentHeader);
    }
    // A body sent to a secure address never goes on in the clear.
    if (t.request.post && t.request.url.scheme() == u"https" && target.scheme() == u"http")
        return QStringLiteral("A secure post was redirected to an insecure address: ") +
               target.toDisplayString();
    // Each hop's Referer comes from the one before under the policy, which the redirect may change.
    t.request.referrer = QUrl::fromEncoded(t.referrer);
    if (const auto policy = AnswerReferrerPolicy(t.responseHeaders))
        t.request.referrerPolicy = *policy;
    t.request.url = target;
    ++t.hops;
    launch();
    return {};
}

} // namespace platform::browser

#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

inline constexpr char kUserAgentRuntime[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
inline constexpr char kUserAgentMainWindow[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.2; .NET CLR 1.1.4322)";
inline constexpr char kUserAgentUsageLog[] = "Quorvel";
inline constexpr char kAcceptAny[] = "text/html, */*";

// What an HTTP client sends and how long it waits. The members keep their values across requests,
// as the old component's properties did (a referrer set once goes with every later request until
// cleared). The defaults are those of a client created anew at run time.
struct HttpSettings {
    // Longest wait for the whole answer, connection and redirects included (for a file download:
    // the longest silence).
    std::chrono::milliseconds readTimeout{30000};
    std::chrono::milliseconds connectTimeout{30000};
    bool followRedirects = true;
    std::string userAgent = kUserAgentRuntime;
    std::string accept = kAcceptAny;
    // Content type of a post that names none; empty sends "application/x-www-form-urlencoded".
    std::string contentType;
    // Sent as the Referer header when not empty.
    std::string referer;
    // Whole header lines ("Name: value") added to every request.
    std::vector<std::string> extraHeaders;
    // PEM file of the roots to trust; empty: the process-wide file (HttpClient::SetDefaultCaFile),
    // else the system roots.
    std::string caFile;

    // A client created anew at run time (the searches, tweets and shortening after a failure):
    // 30 s, redirects followed, the Windows NT 5.0 user agent, no cookies.
    static HttpSettings Runtime();
    // The main window's clients as the window creates them: 30 s, redirects followed, the
    // Windows NT 5.2 user agent.
    static HttpSettings MainWindow();
    // The usage-log client: 15 s, redirects not followed, user agent "Quorvel".
    static HttpSettings UsageLog();
    // The account dialog's token client: 10 s, redirects followed, the Windows NT 5.2 user agent.
    static HttpSettings TokenClient();
    // The updater's client: 60 s, redirects followed, the Windows NT 5.0 user agent.
    static HttpSettings Updater();
};

} // namespace platform

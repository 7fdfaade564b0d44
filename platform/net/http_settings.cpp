/*
 * Builds the named presets of HttpSettings, each from the defaults with only the read time-out,
 * redirect following and user agent changed.
 */
#include "platform/net/http_settings.h"

namespace platform {

namespace {

// Every other member keeps its default, so connectTimeout stays at 30 s even where the read
// time-out is 10 s.
HttpSettings Preset(int readTimeoutMs, bool followRedirects, const char* userAgent) {
    HttpSettings settings;
    settings.readTimeout = std::chrono::milliseconds(readTimeoutMs);
    settings.followRedirects = followRedirects;
    settings.userAgent = userAgent;
    return settings;
}

} // namespace

HttpSettings HttpSettings::Runtime() {
    return Preset(30000, true, kUserAgentRuntime);
}
HttpSettings HttpSettings::MainWindow() {
    return Preset(30000, true, kUserAgentMainWindow);
}
HttpSettings HttpSettings::UsageLog() {
    return Preset(15000, false, kUserAgentUsageLog);
}
HttpSettings HttpSettings::TokenClient() {
    return Preset(10000, true, kUserAgentMainWindow);
}
HttpSettings HttpSettings::Updater() {
    return Preset(60000, true, kUserAgentRuntime);
}

} // namespace platform

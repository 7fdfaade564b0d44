#include "platform/net/http_settings.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<std::chrono::milliseconds::rep> presetReadTimeoutForTests{0};

HttpSettings Preset(int readTimeoutMs, bool followRedirects, const char* userAgent) {
    HttpSettings settings;
    const auto replacement = presetReadTimeoutForTests.load();
    settings.readTimeout = std::chrono::milliseconds(replacement != 0 ? replacement : readTimeoutMs);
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

void SetPresetReadTimeoutForTests(std::chrono::milliseconds readTimeout) {
    presetReadTimeoutForTests.store(readTimeout.count());
}

} // namespace platform

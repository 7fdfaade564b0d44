#include "platform/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

double ScaleFromEnvironment() {
    const char* text = std::getenv("QUORVEL_TIME_SCALE");
    if (text == nullptr) {
        return 1.0;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value) || value <= 0.0) {
        return 1.0;
    }
    return value;
}

std::atomic<double>& ScaleCell() {
    static std::atomic<double> scale{ScaleFromEnvironment()};
    return scale;
}

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

TickSource& Source() {
    static TickSource source;
    return source;
}

std::uint32_t RealTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const double realMs = std::chrono::duration<double, std::milli>(sinceStart).count();
    const double programMs = realMs / TimeScale();
    // Keep the low 32 bits, as a millisecond counter that wraps does.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(programMs));
}

} // namespace

double TimeScale() {
    return ScaleCell().load();
}

void SetTimeScaleForTests(double scale) {
    ScaleCell().store(scale > 0.0 && std::isfinite(scale) ? scale : 1.0);
}

std::uint32_t TickCount() {
    TickSource source;
    {
        std::lock_guard lock(SourceMutex());
        source = Source();
    }
    return source ? source() : RealTickCount();
}

void SetTickSourceForTests(TickSource source) {
    std::lock_guard lock(SourceMutex());
    Source() = std::move(source);
}

int RealMs(std::uint32_t programMs) {
    if (programMs == 0) {
        return 0;
    }
    const double realMs = std::round(static_cast<double>(programMs) * TimeScale());
    if (realMs < 1.0) {
        return 1;
    }
    return realMs >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(realMs);
}

int RealTimeoutMs(std::uint32_t programMs) {
    constexpr std::uint32_t kShortestRealTimeoutMs = 5000;
    const int floorMs = static_cast<int>(std::min(programMs, kShortestRealTimeoutMs));
    return std::max(RealMs(programMs), floorMs);
}

} // namespace platform

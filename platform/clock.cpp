/*
 * Converts between real time and program time and lets tests override each part. Every setting
 * sits in a function-local static that is built on first use, so each environment variable is read
 * once, at the first call that needs it. The scale and the hang time-out are atomics that any
 * thread can read or replace. The tick source is a std::function guarded by a mutex, and TickCount
 * copies it under the lock, then calls the copy after releasing the lock.
 */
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

// The variable's value when it is a finite number above zero, else `fallback`.
double PositiveFromEnvironment(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text with no number at the front (end == text), "inf", "nan", "0" and negative values all
    // give the fallback.
    if (end == text || !std::isfinite(value) || value <= 0.0) {
        return fallback;
    }
    return value;
}

std::atomic<double>& ScaleCell() {
    static std::atomic<double> scale{PositiveFromEnvironment("QUORVEL_TIME_SCALE", 1.0)};
    return scale;
}

// 0: no override.
std::atomic<std::uint32_t>& HangTimeoutCell() {
    // Clamped to INT_MAX before the cast, so a huge value such as 1e12 cannot overflow the 32-bit
    // cell; a missing variable gives 0, which means no override.
    static std::atomic<std::uint32_t> timeout{static_cast<std::uint32_t>(
        std::min(PositiveFromEnvironment("QUORVEL_HANG_TIMEOUT_MS", 0.0), static_cast<double>(INT_MAX)))};
    return timeout;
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
    // Example: 5000 real ms at scale 0.001 is 5,000,000 program ms.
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
    // Example: at scale 0.001, 3000 program ms gives 3 real ms, while 200 gives 0.2, which rounds
    // to 0 and is lifted to 1 below.
    const double realMs = std::round(static_cast<double>(programMs) * TimeScale());
    if (realMs < 1.0) {
        return 1;
    }
    return realMs >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(realMs);
}

int HangTimeoutMs(std::uint32_t realMs) {
    const std::uint32_t replacement = HangTimeoutCell().load();
    // The scale is never applied here; a non-zero override replaces the caller's length outright.
    return static_cast<int>(std::min<std::uint32_t>(replacement != 0 ? replacement : realMs, INT_MAX));
}

void SetHangTimeoutForTests(std::uint32_t realMs) {
    HangTimeoutCell().store(realMs);
}

} // namespace platform

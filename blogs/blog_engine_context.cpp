/*
 * Answers the engines' stop and clock questions from the browser routines and the system.
 */
#include "blogs/blog_engine_context.h"

#include "browsing/browser_routines.h"

bool BlogEngineContext::Stopped() const {
    return browser.flgStop;
}

std::tm BlogEngineContext::Now() const {
    // A set localNow replaces the system clock, so post dates can be fixed.
    if (localNow)
        return localNow();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

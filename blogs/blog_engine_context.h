#pragma once

#include "accounts/account_rows.h"

#include <ctime>
#include <functional>
#include <string>

class TBrowserRoutines;

namespace appdata {
struct ServiceSettings;
}
namespace platform {
class HttpClient;
}

// What a blog engine works with: the main window's browser routines (their flgStop is the stop
// flag), the client of the blog-address check (IdHTTP1), the service addresses, the blog row and the
// category word as typed. All text is Shift-JIS.
struct BlogEngineContext {
    TBrowserRoutines& browser;
    platform::HttpClient& http;
    const appdata::ServiceSettings& services;
    SiteRow row;
    std::string categoryWord;
    // Writes a step number into lblTest; may be empty.
    std::function<void(const std::string&)> showStep;
    // The local time of a post's date fields; empty: the system clock.
    std::function<std::tm()> localNow;

    void Step(const char* number) const {
        if (showStep)
            showStep(number);
    }
    bool Stopped() const;
    std::tm Now() const;
};

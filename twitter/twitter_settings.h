#pragma once

#include "appdata/service_settings.h"

#include <string>

// What the Twitter client needs from the settings: every value comes from section "SERVICES".
struct TwitterSettings {
    // Scheme and host of the API; a tweet goes to its "/1.1/statuses/update.json".
    std::string api;
    // Scheme and host of the portal whose "/config/login" is fetched before a tweet; empty skips it.
    std::string warmUpPortal;
    std::string consumerKey;
    std::string consumerSecret;

    std::string TweetAddress() const { return api + "/1.1/statuses/update.json"; }
    // Empty when there is no warm-up portal.
    std::string WarmUpAddress() const {
        return warmUpPortal.empty() ? std::string() : warmUpPortal + "/config/login";
    }
};

TwitterSettings TwitterSettingsFrom(const appdata::ServiceSettings& services);

#include "twitter/twitter_settings.h"

TwitterSettings TwitterSettingsFrom(const mainwindow::ServiceSettings& services) {
    return {services.twitterApi, services.warmUpPortal, services.oauthConsumerKey,
            services.oauthConsumerSecret};
}

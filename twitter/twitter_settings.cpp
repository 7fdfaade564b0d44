/*
 * Copies the four Twitter values out of the service settings.
 */
#include "twitter/twitter_settings.h"

TwitterSettings TwitterSettingsFrom(const appdata::ServiceSettings& services) {
    return {services.twitterApi, services.warmUpPortal, services.oauthConsumerKey,
            services.oauthConsumerSecret};
}

/*
 * Builds the PIN flow's three endpoint addresses by appending fixed paths to the configured API
 * and web hosts. The consumer key and secret are copied unchanged.
 */
#include "twitter/oauth_pin_settings.h"

PinFlowSettings PinFlowSettingsFrom(const appdata::ServiceSettings& services) {
    PinFlowSettings settings;
    settings.requestTokenUrl = services.twitterApi + "/oauth/request_token";
    settings.accessTokenUrl = services.twitterApi + "/oauth/access_token";
    settings.authorizeUrl = services.twitterWeb + "/oauth/authorize";
    settings.consumerKey = services.oauthConsumerKey;
    settings.consumerSecret = services.oauthConsumerSecret;
    return settings;
}

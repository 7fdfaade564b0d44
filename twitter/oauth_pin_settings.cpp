#include "twitter/oauth_pin_settings.h"

#include <QUrl>

PinFlowSettings PinFlowSettingsFrom(const appdata::ServiceSettings& services) {
    const QUrl web(QString::fromStdString(services.twitterWeb));
    PinFlowSettings settings;
    settings.requestTokenUrl = services.twitterApi + "/oauth/request_token";
    settings.accessTokenUrl = services.twitterApi + "/oauth/access_token";
    settings.authorizeUrl = services.twitterWeb + "/oauth/authorize";
    settings.consumerKey = services.oauthConsumerKey;
    settings.consumerSecret = services.oauthConsumerSecret;
    settings.webScheme = web.scheme().toStdString();
    settings.webHost = web.host().toStdString();
    return settings;
}

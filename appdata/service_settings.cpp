/*
 * Maps the keys of section SERVICES to the members of ServiceSettings through a table of member
 * pointers, and fills the settings from any lookup function. Reading from config.ini uses that
 * table and then unseals the consumer secret with the protector. ProtectConsumerSecret rewrites a
 * consumer secret found in clear in its sealed form.
 */
#include "appdata/service_settings.h"

#include "platform/ini_file.h"
#include "platform/secret_protector.h"

namespace appdata {
namespace {

// Kept as one constant because the key table and ProtectConsumerSecret must use the same key.
constexpr char kConsumerSecretKey[] = "OAUTH_CONSUMER_SECRET";

} // namespace

const std::vector<ServiceKey>& ServiceKeys() {
    // Built on the first call and shared after that; each entry pairs the stored key with the
    // member it sets.
    static const std::vector<ServiceKey> keys = {
        {"MAKER_SERVER", &ServiceSettings::makerServer},
        {"UPDATE_PUBLIC_KEY", &ServiceSettings::updatePublicKey},
        {"WARMUP_PORTAL", &ServiceSettings::warmUpPortal},
        {"TWITTER_API", &ServiceSettings::twitterApi},
        {"TWITTER_WEB", &ServiceSettings::twitterWeb},
        {"OAUTH_CONSUMER_KEY", &ServiceSettings::oauthConsumerKey},
        {kConsumerSecretKey, &ServiceSettings::oauthConsumerSecret},
        {"YOUTUBE_FEED", &ServiceSettings::youtubeFeed},
        {"YOUTUBE_PLAYER", &ServiceSettings::youtubePlayer},
        {"YOUTUBE_MOBILE", &ServiceSettings::youtubeMobile},
        {"DAILYMOTION", &ServiceSettings::dailymotion},
        {"FC2VIDEO", &ServiceSettings::fc2Video},
        {"FC2VIDEO_STATIC", &ServiceSettings::fc2VideoStatic},
        {"FC2VIDEO_REFERRER", &ServiceSettings::fc2VideoReferrer},
        {"FC2VIDEO_SALT", &ServiceSettings::fc2VideoSalt},
        {"NICOVIDEO", &ServiceSettings::nicovideo},
        {"NICOVIDEO_PLAYER", &ServiceSettings::nicovideoPlayer},
        {"FC2_ACCOUNT", &ServiceSettings::fc2Account},
        {"FC2_SIGNIN", &ServiceSettings::fc2SignIn},
        {"FC2_BLOG_PORTAL", &ServiceSettings::fc2BlogPortal},
        {"FC2_BLOG_ADMIN", &ServiceSettings::fc2BlogAdmin},
        {"FC2_BLOG_CONTROL", &ServiceSettings::fc2BlogControl},
        {"SEESAA_BLOG", &ServiceSettings::seesaaBlog},
        {"LIVEDOOR_BLOG_ADMIN", &ServiceSettings::livedoorBlogAdmin},
        {"LIVEDOOR_MEMBER", &ServiceSettings::livedoorMember},
        {"COCOLOG_LOGOUT", &ServiceSettings::cocologLogout},
        {"COCOLOG_PORTAL", &ServiceSettings::cocologPortal},
        {"COCOLOG_SIGNIN", &ServiceSettings::cocologSignIn},
        {"COCOLOG_ADMIN", &ServiceSettings::cocologAdmin},
        {"YAPLOG", &ServiceSettings::yaplog},
        {"YAPLOG_SIGNIN", &ServiceSettings::yaplogSignIn},
        {"JUGEM_PORTAL", &ServiceSettings::jugemPortal},
        {"NINJA_PORTAL", &ServiceSettings::ninjaPortal},
        {"AMEBA_PORTAL", &ServiceSettings::amebaPortal},
        {"AMEBA_BLOG_ADMIN", &ServiceSettings::amebaBlogAdmin},
        {"AMEBA_ENTRIES", &ServiceSettings::amebaEntries},
        {"G269_SERVICE", &ServiceSettings::g269Service},
        {"G269_MEMBER", &ServiceSettings::g269Member},
    };
    return keys;
}

ServiceSettings
ServiceSettingsFrom(const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    ServiceSettings settings;
    for (const ServiceKey& key : ServiceKeys()) {
        // The member pointer routes each value to its field, for example MAKER_SERVER into
        // makerServer.
        if (std::optional<std::string> value = lookup(key.name))
            settings.*key.member = *value;
    }
    return settings;
}

ServiceSettings ReadServiceSettings(const std::filesystem::path& configIni, platform::SecretProtector& protector) {
    const platform::IniFile ini(configIni);
    ServiceSettings settings = ServiceSettingsFrom([&ini](std::string_view key) -> std::optional<std::string> {
        // ValueExists tells an absent key from one stored empty: only an absent key gives nullopt,
        // so an empty stored value clears the default.
        if (!ini.ValueExists(kServicesSection, key))
            return std::nullopt;
        return ini.ReadString(kServicesSection, key, "");
    });
    // Only the consumer secret goes through the protector; every other value is used as stored.
    settings.oauthConsumerSecret = protector.unprotect(settings.oauthConsumerSecret).value;
    return settings;
}

bool ProtectConsumerSecret(platform::IniFile& ini, platform::SecretProtector& protector) {
    const std::string stored = ini.ReadString(kServicesSection, kConsumerSecretKey, "");
    // An empty or already sealed value leaves nothing in clear, so this is success without a
    // write.
    if (stored.empty() || platform::SecretProtector::IsProtected(stored))
        return true;
    std::optional<std::string> sealed = protector.protect(stored);
    // False when sealing fails or the write fails.
    return sealed && ini.WriteString(kServicesSection, kConsumerSecretKey, *sealed);
}

} // namespace appdata

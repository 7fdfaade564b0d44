#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mainwindow {

inline constexpr char kServicesSection[] = "SERVICES";

// Addresses of outside services and the keys that go with them. They live in section "SERVICES" of
// .\etc\config.ini so that tests can point every service at a fake. An address holds its scheme and host
// and no closing "/". The member initialisers are the built-in defaults, the only place they are kept.
// An empty address means the service is not used (its request is skipped).
struct ServiceSettings {
    // The maker's server: usage log "/hozon/uselog.php", update list "/up/uplist.html".
    std::string makerServer;
    // Public key (base64) that checks the origin of downloaded program files.
    std::string updatePublicKey;

    // Outside portal whose HTTPS login page "/config/login" is fetched before tweets (warm-up).
    std::string warmUpPortal;
    std::string twitterApi = "https://api.twitter.com";
    std::string twitterWeb = "https://twitter.com";
    std::string oauthConsumerKey;
    std::string oauthConsumerSecret;

    std::string youtubeFeed = "http://gdata.youtube.com";
    std::string youtubePlayer = "http://www.youtube.com";
    std::string youtubeMobile = "http://m.youtube.com";
    std::string dailymotion = "http://www.dailymotion.com";
    std::string fc2Video = "http://video.fc2.com";
    std::string fc2VideoStatic = "http://static.fc2.com";
    std::string fc2VideoReferrer = "http://www.yahoo.co.jp/";
    std::string fc2VideoSalt = "quorvel-check-16";
    std::string nicovideo = "http://www.nicovideo.jp";
    std::string nicovideoPlayer = "http://ext.nicovideo.jp";

    // Blog services. Sign-in pages go over https.
    std::string fc2Account = "http://id.fc2.com";
    std::string fc2SignIn = "https://secure.id.fc2.com";
    std::string fc2BlogPortal = "http://blog.fc2.com";
    std::string fc2BlogAdmin = "http://admin.blog.fc2.com";
    std::string fc2BlogControl = "http://control.blog.fc2.com";
    std::string seesaaBlog = "https://blog.seesaa.jp";
    std::string livedoorBlogAdmin = "http://livedoor.blogcms.jp";
    std::string livedoorMember = "https://member.livedoor.com";
};

// One key of section "SERVICES" and the member it fills.
struct ServiceKey {
    std::string_view name;
    std::string ServiceSettings::*member;
};

// Every key of section "SERVICES", in the order a fresh file would list them.
const std::vector<ServiceKey>& ServiceKeys();

// Settings from a lookup that answers a key's stored value, or nothing when the key is absent;
// an absent key keeps its default, a present one (even empty) replaces it.
ServiceSettings ServiceSettingsFrom(const std::function<std::optional<std::string>(std::string_view)>& lookup);

// Reads section "SERVICES" of the given config.ini; a missing file gives the defaults.
ServiceSettings ReadServiceSettings(const std::filesystem::path& configIni);

} // namespace mainwindow

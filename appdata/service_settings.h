#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile;
class SecretProtector;
} // namespace platform

namespace appdata {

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
    // Cocolog: the sign-in provider's redirect to the admin host's "/t/app?__mode=logout", the portal
    // with the sign-in form "/login/", the sign-in host and the admin host.
    std::string cocologLogout =
        "https://login.nifty.com/redirect?url=http%3A%2F%2Fapp.cocolog-nifty.com%2Ft%2Fapp%3F__mode%3Dlogout";
    std::string cocologPortal = "https://www.cocolog-nifty.com";
    std::string cocologSignIn = "https://login.nifty.com";
    std::string cocologAdmin = "http://app.cocolog-nifty.com";
    // Yaplog: one host, its sign-in pages on the secure side.
    std::string yaplog = "http://www.yaplog.jp";
    std::string yaplogSignIn = "https://www.yaplog.jp";
    // JUGEM and Ninja: the portals that sign in.
    std::string jugemPortal = "https://jugem.jp";
    std::string ninjaPortal = "https://www.ninja.co.jp";
    // Ameba: the portal that signs in, the blog admin host and the host of published entries.
    std::string amebaPortal = "https://www.ameba.jp";
    std::string amebaBlogAdmin = "http://blog.ameba.jp";
    std::string amebaEntries = "http://ameblo.jp";
    // 269g: the service host and the member host that takes the sign-in post.
    std::string g269Service = "http://269g.net";
    std::string g269Member = "https://member.269g.net";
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
ServiceSettings
ServiceSettingsFrom(const std::function<std::optional<std::string>(std::string_view)>& lookup);

// Reads section "SERVICES" of the given config.ini; a missing file gives the defaults. The consumer
// secret is stored protected, as the passwords are; one in clear (an older file) is read as it is, and
// one that does not open with the user's key reads as empty.
ServiceSettings ReadServiceSettings(const std::filesystem::path& configIni, platform::SecretProtector& protector);

// Stores a consumer secret found in clear in its protected form. True when none is left in clear.
bool ProtectConsumerSecret(platform::IniFile& ini, platform::SecretProtector& protector);

} // namespace appdata

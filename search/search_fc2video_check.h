#pragma once

#include <string>
#include <string_view>

// The player-information request that tells whether an FC2 video can be played outside the site.

// MD5 of the video id followed by the check salt, as 32 lower-case hexadecimal digits.
std::string Fc2VideoSignature(std::string_view videoId, std::string_view salt);

// "/ginfo.php" with its eleven parameters; the referrer address is "http://", a host name and "/".
std::string Fc2VideoCheckUrl(std::string_view siteAddress, std::string_view referrerAddress,
                             std::string_view videoId, std::string_view salt);

// True when the reply refuses the video.
bool Fc2VideoCheckRefuses(std::string_view reply);

/*
 * Builds the FC2 player-information request for one video and reads its reply. The address carries
 * the id twice, the percent-encoded referrer and an MD5 signature of the id plus the salt, and a
 * reply holding "err_code=403" anywhere counts as a refusal.
 */
#include "search/search_fc2video_check.h"

#include "platform/digest_hex.h"
#include "textutil/percent_encode.h"

std::string Fc2VideoSignature(std::string_view videoId, std::string_view salt) {
    return platform::Md5Hex(std::string(videoId) + std::string(salt));
}

std::string Fc2VideoCheckUrl(std::string_view siteAddress, std::string_view referrerAddress,
                             std::string_view videoId, std::string_view salt) {
    const std::string id(videoId);
    return std::string(siteAddress) + "/ginfo.php?v=" + id +
           "&lang=jp&tk=&fversion=WIN%2011%2C9%2C900%2C117" + "&href=" + PercentEncode(referrerAddress) +
           "&from=null&playlistid=null&mimi=" + Fc2VideoSignature(videoId, salt) +
           "&playid=null&otag=1&upid=" + id;
}

bool Fc2VideoCheckRefuses(std::string_view reply) {
    return reply.find("err_code=403") != std::string_view::npos;
}

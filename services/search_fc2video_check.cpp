/*
 * Builds the FC2 video check request. Its signature is the lowercase hex MD5 of the video id
 * followed by the salt, placed in the mimi field. The address also carries the id twice and the
 * percent-encoded referrer. A reply counts as refused when it holds err_code=403.
 */
#include "services/search_fc2video_check.h"

#include "textutil/percent_encode.h"

#include <openssl/evp.h>

std::string Fc2VideoSignature(std::string_view videoId, std::string_view salt) {
    const std::string text = std::string(videoId) + std::string(salt);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Each byte gives two digits, high nibble first, so a 16-byte MD5 digest gives 32 characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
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

/*
 * Builds the OAuth signature base string and signs it with OpenSSL's HMAC-SHA1, returning the
 * digest in Base64. OAuthSignature forms the key from the two secrets and passes it to
 * HmacSha1Base64.
 */
#include "twitter/oauth_signature.h"

#include "textutil/jconvert.h"
#include "twitter/oauth_encoding.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

std::string SignatureBaseString(std::string_view methodWord, std::string_view baseAddress,
                                std::string_view parameterText) {
    // The method word is used as given, neither encoded nor upper-cased.
    std::string base(methodWord);
    base += '&';
    base += OAuthEncode(baseAddress);
    base += '&';
    base += OAuthEncode(parameterText);
    return base;
}

std::string HmacSha1Base64(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    // OpenSSL's HMAC takes the key length as an int and returns null on failure. That failure is
    // thrown, so no signature is built from an unfilled digest.
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &digestSize))
        throw std::runtime_error("HMAC-SHA1 failed");
    // A SHA-1 digest is 20 bytes, so the Base64 text is 28 characters ending in one "=".
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(digest), digestSize));
}

std::string OAuthSignature(std::string_view baseString, std::string_view consumerSecret,
                           std::string_view tokenSecret) {
    std::string key(consumerSecret);
    key += '&';
    key += tokenSecret;
    return HmacSha1Base64(key, baseString);
}

/*
 * Recomputes, apart from any client code, what an RFC 5849 HMAC-SHA1 signed form POST must carry.
 * DecodeForm splits a body into ordered name-value pairs. ExpectedSignature encodes and sorts
 * those pairs without oauth_signature, builds the POST base string and signs it with both encoded
 * secrets joined by '&'. TimestampIsNear checks oauth_timestamp against the wall clock, and no
 * state is kept between calls.
 */
#include "tests/fakes/oauth_check.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace fakes::oauth {
namespace {

// application/x-www-form-urlencoded decoding, as section 3.4.1.3.1 reads a form body.
std::string FormDecode(const std::string& text) {
    std::string out;
    // A '%' followed by two hex digits becomes one byte; any other '%' is kept as a literal, so
    // "%zz" stays "%zz".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Hmac(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // SHA-1 gives 20 bytes, whose Base64 form is 28 characters plus a terminator, inside the
    // 64-byte buffer.
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &size);
    unsigned char encoded[64] = {};
    const int length = EVP_EncodeBlock(encoded, digest, static_cast<int>(size));
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

} // namespace

std::string RfcEncode(const std::string& text) {
    std::ostringstream out;
    out << std::uppercase << std::hex << std::setfill('0');
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out << static_cast<char>(c);
        else
            out << '%' << std::setw(2) << static_cast<int>(c);
    }
    return out.str();
}

std::vector<Pair> DecodeForm(const std::string& body) {
    std::vector<Pair> pairs;
    std::istringstream in(body);
    for (std::string pairText; std::getline(in, pairText, '&');) {
        const auto equals = pairText.find('=');
        // A segment without '=' gives its decoded name and an empty value; the empty segment
        // inside "a&&b" gives an empty name and value.
        pairs.emplace_back(FormDecode(pairText.substr(0, equals)),
                           equals == std::string::npos ? "" : FormDecode(pairText.substr(equals + 1)));
    }
    return pairs;
}

std::string ExpectedSignature(const std::string& baseUri, const std::vector<Pair>& params,
                              const std::string& consumerSecret, const std::string& tokenSecret) {
    std::vector<Pair> encoded;
    for (const auto& [name, value] : params)
        if (name != "oauth_signature")
            encoded.emplace_back(RfcEncode(name), RfcEncode(value));
    std::sort(encoded.begin(), encoded.end());
    std::string normalized;
    for (const auto& [name, value] : encoded)
        normalized += (normalized.empty() ? "" : "&") + name + "=" + value;
    // For example, pairs a=1 and b="x y" normalize to "a=1&b=x%20y", encoded again here as
    // "a%3D1%26b%3Dx%2520y".
    const std::string base = "POST&" + RfcEncode(baseUri) + "&" + RfcEncode(normalized);
    // An empty token secret still leaves the trailing '&' in the key.
    return Hmac(RfcEncode(consumerSecret) + "&" + RfcEncode(tokenSecret), base);
}

bool TimestampIsNear(const std::string& text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Empty or non-digit text already failed; any value at most 300 seconds from now, before or
    // after, passes.
    return std::llabs(std::atoll(text.c_str()) - now) <= 300;
}

} // namespace fakes::oauth

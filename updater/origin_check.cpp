/*
 * Checks that text was signed with the maker's Ed25519 key, using OpenSSL. The key setting is
 * decoded from base64 and must pass the length and point checks before any signature is looked at.
 * SignatureValid repeats the key check, so callers need not call PublicKeyWellFormed first.
 */
#include "updater/origin_check.h"

#include "updater/ed25519_point.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string>

namespace updater {
namespace {

constexpr std::size_t kPublicKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;

// EVP_DecodeBlock writes 3 bytes for each 4 characters and counts padding as zero bytes, so the
// padding is trimmed afterwards. For example, "AAA=" gives written 3, padding 1, and 2 bytes kept.
std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

} // namespace

bool PublicKeyWellFormed(std::string_view publicKeyBase64) {
    std::optional<std::string> key = DecodeBase64(publicKeyBase64);
    return key && key->size() == kPublicKeyBytes && IsStrongEd25519Point(*key);
}

bool SignatureValid(std::string_view data, std::string_view signature, std::string_view publicKeyBase64) {
    if (!PublicKeyWellFormed(publicKeyBase64) || signature.size() != kSignatureBytes)
        return false;
    // This decode cannot fail, because PublicKeyWellFormed above already decoded the same text.
    const std::string key = *DecodeBase64(publicKeyBase64);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(key.data()), key.size()),
        EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so the digest argument is null and one EVP_DigestVerify
    // call checks all of data at once.
    if (!pkey || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

} // namespace updater

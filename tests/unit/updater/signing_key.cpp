/*
 * Wraps one OpenSSL Ed25519 key generated for each object and freed in the destructor. It gives
 * the raw public key as base64 and raw signatures over any bytes.
 */
#include "signing_key.h"

#include <openssl/evp.h>

#include <stdexcept>

SigningKey::SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (!key_)
        throw std::runtime_error("Ed25519 key generation failed");
}

SigningKey::~SigningKey() { EVP_PKEY_free(key_); }

std::string SigningKey::publicKeyBase64() const {
    unsigned char raw[32];
    std::size_t length = sizeof raw;
    // An Ed25519 public key is 32 raw bytes. Its 44 base64 characters plus the terminator fit the
    // 64-byte buffer.
    EVP_PKEY_get_raw_public_key(key_, raw, &length);
    unsigned char encoded[64];
    int written = EVP_EncodeBlock(encoded, raw, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(encoded), static_cast<std::size_t>(written));
}

std::string SigningKey::sign(std::string_view data) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // Ed25519 signs the whole message, so no digest is given and a single EVP_DigestSign call
    // signs it.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(context);
    // Trims the string to the length that signing wrote.
    signature.resize(length);
    return signature;
}

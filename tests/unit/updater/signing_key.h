#pragma once

#include <string>
#include <string_view>

// An Ed25519 key pair made for one test, standing in for the maker's release key.
class SigningKey {
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    std::string publicKeyBase64() const;
    std::string sign(std::string_view data) const;

private:
    struct evp_pkey_st* key_;
};

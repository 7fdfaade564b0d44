#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class SecretState {
    Plain,      // no protection mark: a value of an earlier version, returned as it is
    Decrypted,  // protected and unprotected with this user's key
    Unreadable, // carries the mark but does not decrypt (another user's key, damaged): value empty
};

struct UnprotectedSecret {
    SecretState state = SecretState::Plain;
    std::string value;
};

// Protects secrets at rest with AES-256-GCM under a random 32-byte key kept in a file of mode 0600 in
// the user's config folder, created on first use. The stored form is a fixed mark followed by base64
// of nonce, ciphertext and tag: one printable field without quotes, commas, tabs or blanks.
class SecretProtector {
public:
    // The key file "secret.key" in UserConfigFolder().
    SecretProtector();
    explicit SecretProtector(std::filesystem::path keyFile);

    // The stored form of a secret; "" stays "". Nothing when no key can be read or created, so that a
    // caller never stores the secret in clear by mistake.
    std::optional<std::string> protect(std::string_view plain);
    UnprotectedSecret unprotect(std::string_view stored);

    static bool IsProtected(std::string_view stored);

private:
    using Key = std::array<unsigned char, 32>;
    const Key* LoadKey(bool createWhenMissing);

    std::filesystem::path keyFile_;
    std::optional<Key> key_;
};

} // namespace platform

#pragma once

#include <array>
#include <filesystem>
#include <functional>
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

enum class KeyState {
    Usable,
    Missing,    // no key file
    Unreadable, // the file exists but cannot be read (detail: the system's words)
    Damaged,    // the file is not a key (wrong length)
    Unsafe,     // the file or its folder is a link, another user's or open to others (detail: what)
    NotCreated, // missing, and making it failed (detail: the system's words)
};

struct KeyCondition {
    KeyState state = KeyState::Missing;
    std::string detail;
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
    // caller never stores the secret in clear by mistake. While protected values were met that the
    // missing key would have opened, no key is made unless the consent answers true (asked once).
    std::optional<std::string> protect(std::string_view plain);
    UnprotectedSecret unprotect(std::string_view stored);

    // Asked before a new key would take the place of the missing one of stored protected values.
    void setKeyCreationConsent(std::function<bool()> consent) { consent_ = std::move(consent); }

    // Whether the key file can be used now, and if not why (never creates it); while it is missing
    // after protect() failed to make it, NotCreated with the reason.
    KeyCondition keyCondition();
    // True once protect() has refused a secret because no key could be read or made.
    bool refusedForKey() const { return refusedForKey_; }
    const std::filesystem::path& keyFile() const { return keyFile_; }

    static bool IsProtected(std::string_view stored);

private:
    using Key = std::array<unsigned char, 32>;
    const Key* LoadKey(bool createWhenMissing);
    bool MayCreateKey();

    std::filesystem::path keyFile_;
    std::optional<Key> key_;
    KeyCondition condition_;
    std::string creationFailure_; // why the last attempt to make the missing key failed
    bool protectedWithoutKey_ = false;
    bool refusedForKey_ = false;
    std::function<bool()> consent_;
    std::optional<bool> consentAnswer_;
};

} // namespace platform

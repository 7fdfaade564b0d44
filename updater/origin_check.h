#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace updater {

// Update files are signed by the maker with Ed25519. A signature travels as a file of its own,
// "<file name>.sig", holding the 64 raw signature bytes; the public key is a setting, the base64 of
// its 32 raw bytes.
inline constexpr char kSignatureSuffix[] = ".sig";

// True when signature is the maker's signature of data. A malformed key or signature is false.
bool SignatureValid(std::string_view data, std::string_view signature, std::string_view publicKeyBase64);

// The same for a file and the signature file installed beside it ("<file>.sig").
bool InstalledFileSignatureValid(const std::filesystem::path& file, std::string_view publicKeyBase64);

std::filesystem::path SignatureFileFor(const std::filesystem::path& file);

} // namespace updater

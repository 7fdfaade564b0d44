#pragma once

#include <string>
#include <string_view>

namespace updater {

// Releases are signed by the maker with Ed25519: the signature is 64 raw bytes; the public key is a
// setting, the base64 of its 32 raw bytes.

// True when the setting holds a key of that form: a point of the curve, not one of small order.
bool PublicKeyWellFormed(std::string_view publicKeyBase64);

// True when signature is the maker's signature of data. A malformed key or signature is false.
bool SignatureValid(std::string_view data, std::string_view signature, std::string_view publicKeyBase64);

} // namespace updater

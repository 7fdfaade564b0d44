#pragma once

#include <string>
#include <utility>
#include <vector>

// The fakes' own RFC 5849 code, written apart from the client's signing on purpose, so that a
// fake checks a signed request independently.
namespace fakes::oauth {

using Pair = std::pair<std::string, std::string>;

// Section 3.6: letters, digits and "-._~" kept, the rest as %XX.
std::string RfcEncode(const std::string& text);
// The name-value pairs of a form body, in order, decoded as section 3.4.1.3.1 reads them.
std::vector<Pair> DecodeForm(const std::string& body);
// The HMAC-SHA1 signature of a POST to baseUri with these parameters (oauth_signature left out).
std::string ExpectedSignature(const std::string& baseUri, const std::vector<Pair>& params,
                              const std::string& consumerSecret, const std::string& tokenSecret);
// Digits only, within five minutes of the present.
bool TimestampIsNear(const std::string& text);

} // namespace fakes::oauth

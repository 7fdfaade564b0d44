#pragma once

#include <string>
#include <string_view>

// OAuth 1.0a HMAC-SHA1 signing (RFC 5849, sections 3.4.1 and 3.4.2).

// methodWord ("POST" or "GET") + "&" + the OAuth-encoded base address + "&" + the OAuth-encoded
// parameter text; the parameter text is already sorted and its values already OAuth-encoded.
std::string SignatureBaseString(std::string_view methodWord, std::string_view baseAddress,
                                std::string_view parameterText);

// Base64 (standard alphabet, "=" padding, no line breaks) of the HMAC-SHA1 digest of text under key.
std::string HmacSha1Base64(std::string_view key, std::string_view text);

// The signature of a base string under consumerSecret + "&" + tokenSecret; an empty token secret
// leaves the consumer secret and "&". Secrets go into the key as they are.
std::string OAuthSignature(std::string_view baseString, std::string_view consumerSecret,
                           std::string_view tokenSecret);

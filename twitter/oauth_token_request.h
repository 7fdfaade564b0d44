#pragma once

#include <cstdint>
#include <string>

// Form bodies of the two token requests of the PIN flow, signed like every other request of the
// system; the OAuth parameters stand in name order with oauth_signature last.
struct OAuthTokenRequest {
    // The request-token or access-token endpoint, without a query.
    std::string address;
    std::string consumerKey;
    std::string consumerSecret;
    std::string nonce;
    std::int64_t timestamp = 0;
    // Empty for the request token; the request token, its secret and the PIN for the access token.
    std::string requestToken;
    std::string requestSecret;
    std::string verifier;
};

// consumer key, nonce, signature method, timestamp, version, signature.
std::string RequestTokenBody(const OAuthTokenRequest& request);
// consumer key, nonce, signature method, timestamp, token, verifier, version, signature.
std::string AccessTokenBody(const OAuthTokenRequest& request);

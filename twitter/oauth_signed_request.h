#pragma once

#include <cstdint>
#include <string>

// One OAuth-signed request of the Twitter API, with every OAuth parameter among the request's own
// parameters (no Authorization header). Nonce and timestamp come in as values so tests fix them.
struct OAuthRequest {
    // The endpoint's address, optionally followed by "?" and a query of "&"-separated pairs whose
    // values are in the form percent-encoding (PercentEncode).
    std::string url;
    std::string consumerKey;
    std::string consumerSecret;
    std::string token;
    std::string tokenSecret;
    std::string nonce;
    std::int64_t timestamp = 0;
    // POST with every parameter in the form body, else GET with every parameter in the query.
    bool post = true;
};

struct SignedOAuthRequest {
    // The url up to its first "?".
    std::string baseAddress;
    // Every pair, sorted, oauth_signature included: the POST body or the GET query.
    std::string parameters;
    std::string baseString;
    std::string signature;
};

SignedOAuthRequest SignOAuthRequest(const OAuthRequest& request);

/*
 * Builds the form bodies of the two token requests. Parameters are written directly in name order,
 * signed as a POST to the request address, and followed by oauth_signature, with no sorting.
 */
#include "twitter/oauth_token_request.h"

#include "twitter/oauth_encoding.h"
#include "twitter/oauth_signature.h"

namespace {

std::string SignedBody(const OAuthTokenRequest& request, bool withToken) {
    // Nothing sorts these parameters, so a new one must be inserted at its place by name, or the
    // base string differs from the order the server sorts into. The timestamp's digits need no
    // encoding.
    std::string parameters = "oauth_consumer_key=" + OAuthEncode(request.consumerKey) +
                             "&oauth_nonce=" + OAuthEncode(request.nonce) +
                             "&oauth_signature_method=HMAC-SHA1" +
                             "&oauth_timestamp=" + std::to_string(request.timestamp);
    if (withToken)
        parameters += "&oauth_token=" + OAuthEncode(request.requestToken) +
                      "&oauth_verifier=" + OAuthEncode(request.verifier);
    parameters += "&oauth_version=1.0";
    const std::string baseString = SignatureBaseString("POST", request.address, parameters);
    const std::string signature =
        OAuthSignature(baseString, request.consumerSecret, withToken ? request.requestSecret : "");
    return parameters + "&oauth_signature=" + OAuthEncode(signature);
}

} // namespace

std::string RequestTokenBody(const OAuthTokenRequest& request) {
    return SignedBody(request, false);
}

std::string AccessTokenBody(const OAuthTokenRequest& request) {
    return SignedBody(request, true);
}

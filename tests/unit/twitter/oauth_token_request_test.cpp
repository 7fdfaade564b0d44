/*
 * Checks the bodies posted for the request and access tokens: the oauth_ pairs in sorted order,
 * then oauth_signature appended last rather than sorted in, with its + and = escaped.
 */
#include "twitter/oauth_token_request.h"

#include <gtest/gtest.h>

namespace {

// Fills the consumer credentials; each test adds the fields its body needs.
OAuthTokenRequest TokenRequest(std::string address, std::string nonce, std::int64_t timestamp) {
    OAuthTokenRequest request;
    request.address = std::move(address);
    request.consumerKey = "ck";
    request.consumerSecret = "cs";
    request.nonce = std::move(nonce);
    request.timestamp = timestamp;
    return request;
}

} // namespace

// Expected signatures computed independently: printf '%s' BASE | openssl dgst -sha1 -hmac KEY -binary |
// base64
TEST(OAuthTokenRequest, RequestTokenBodyIsSignedWithTheConsumerSecretAlone) {
    auto request = TokenRequest("https://api.localhost/oauth/request_token", "n1", 1700000000);
    // Set only to show that the request-token body does not use it.
    request.requestSecret = "ignored";
    EXPECT_EQ(
        RequestTokenBody(request),
        "oauth_consumer_key=ck&oauth_nonce=n1&oauth_signature_method=HMAC-SHA1&oauth_timestamp=1700000000"
        "&oauth_version=1.0&oauth_signature=xkDCmi%2BVtSUcxN3u0uFUCbN%2B54c%3D");
}

TEST(OAuthTokenRequest, AccessTokenBodyCarriesTokenAndVerifier) {
    auto request = TokenRequest("https://api.localhost/oauth/access_token", "n2", 1700000001);
    request.requestToken = "rt";
    request.requestSecret = "rs";
    request.verifier = "1234567";
    // The request token and the verifier take their sorted places among the oauth_ pairs, before
    // oauth_version.
    EXPECT_EQ(
        AccessTokenBody(request),
        "oauth_consumer_key=ck&oauth_nonce=n2&oauth_signature_method=HMAC-SHA1&oauth_timestamp=1700000001"
        "&oauth_token=rt&oauth_verifier=1234567&oauth_version=1.0"
        "&oauth_signature=etBsZ8ADAn6tk0vAGh2yVEZAnvM%3D");
}

/*
 * Checks the OAuth signing steps against known example values: SignatureBaseString joins the
 * method, the encoded address and the encoded parameter string with ampersands, OAuthSignature
 * signs that string with the consumer and token secrets, and HmacSha1Base64 is the keyed hash it
 * rests on.
 */
#include "twitter/oauth_signature.h"

#include "twitter/oauth_params.h"

#include <gtest/gtest.h>

// RFC 5849, section 3.4.1.1: the example request's normalized parameters and base string.
TEST(SignatureBaseString, ReproducesTheRfcExample) {
    // sort_param puts the pairs in order first; the two a3 pairs then sort by their values.
    const std::string parameters =
        sort_param("b5=%3D%253D&a3=a&c%40=&a2=r%20b&oauth_consumer_key=9djdj82h48djs9d2"
                   "&oauth_token=kkg2d1bg8f75shh5&oauth_signature_method=HMAC-SHA1"
                   "&oauth_timestamp=137131201&oauth_nonce=7d8f3e4a&c2=&a3=2%20q");
    // The already encoded parameter string is encoded again as a whole, so = and & become %3D and
    // %26 and an escape like %20 becomes %2520.
    EXPECT_EQ(
        SignatureBaseString("POST", "http://example.com/request", parameters),
        "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26"
        "c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26"
        "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

// RFC 5849, section 1.2: the temporary-credential request and the protected-resource request.
// The expected signatures were checked with `openssl dgst -sha1 -hmac KEY -binary | base64`.
TEST(OAuthSignature, ReproducesTheRfcWalkThrough) {
    const std::string initiate =
        SignatureBaseString("POST", "https://photos.example.net/initiate",
                            "oauth_callback=http%3A%2F%2Fprinter.example.com%2Fready"
                            "&oauth_consumer_key=dpf43f3p2l4k3l03&oauth_nonce=wIjqoS"
                            "&oauth_signature_method=HMAC-SHA1&oauth_timestamp=137131200");
    // No token exists yet at this step, so the token secret is empty.
    EXPECT_EQ(OAuthSignature(initiate, "kd94hf93k423kf44", ""), "74KNZJeDHnMBp0EMJ9ZHt/XKycU=");

    const std::string photos =
        SignatureBaseString("GET", "http://photos.example.net/photos",
                            "file=vacation.jpg&oauth_consumer_key=dpf43f3p2l4k3l03&oauth_nonce=chapoH"
                            "&oauth_signature_method=HMAC-SHA1&oauth_timestamp=137131202"
                            "&oauth_token=nnpp935s01sl7vtp&size=original");
    EXPECT_EQ(OAuthSignature(photos, "kd94hf93k423kf44", "pfsferu6ol9j7j98"), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

TEST(HmacSha1Base64, MatchesRfc2202Vectors) {
    // RFC 2202 test cases 2 and 6 (a key longer than the block size).
    EXPECT_EQ(HmacSha1Base64("Jefe", "what do ya want for nothing?"), "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    // An 80-byte key exceeds the 64-byte block of SHA-1, so HMAC hashes the key first.
    EXPECT_EQ(
        HmacSha1Base64(std::string(80, '\xAA'), "Test Using Larger Than Block-Size Key - Hash Key First"),
        "qkrl4VJy0A6VcFY3zoo7Ve1AIRI=");
}

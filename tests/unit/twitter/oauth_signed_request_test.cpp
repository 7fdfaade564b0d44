/*
 * Checks SignOAuthRequest, which splits the request's address into a base address and its query,
 * adds the oauth_ pairs, sorts them with the query pairs, builds and signs the base string, and
 * returns the base address, base string, signature and final parameter string. One case reproduces
 * a published example; the others isolate an address without query, the encoding of blanks, tildes
 * and pluses, an empty token and a GET request.
 */
#include "twitter/oauth_signed_request.h"

#include "twitter/oauth_signature.h"

#include "textutil/percent_encode.h"

#include <gtest/gtest.h>

namespace {

// The well-known "authorizing a request" example of the Twitter API documentation; its signature
// was checked independently with `openssl dgst -sha1 -hmac`.
OAuthRequest DocumentationExample() {
    OAuthRequest request;
    // The status is form-encoded here, blanks as plus, so signing must carry it over into the
    // OAuth encoding.
    request.url = "https://api.twitter.com/1.1/statuses/update.json?include_entities=true&status=" +
                  PercentEncode("Hello Ladies + Gentlemen, a signed OAuth request!");
    request.consumerKey = "xvz1evFS4wEEPTGEFPHBog";
    request.consumerSecret = "kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc";
    request.token = "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd";
    request.tokenSecret = "LsukesMgRwP8rfpOu3erTl4C94tRXMEQjU6YOh0gV";
    request.nonce = "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg";
    request.timestamp = 1318622958;
    return request;
}

// Short made-up credentials for cases that check layout rather than a known signature; post stays
// at its default, which signs as POST.
OAuthRequest PlainRequest(std::string url) {
    OAuthRequest request;
    request.url = std::move(url);
    request.consumerKey = "ck";
    request.consumerSecret = "cs";
    request.token = "tk";
    request.tokenSecret = "ts";
    request.nonce = "n0";
    request.timestamp = 1700000000;
    return request;
}

} // namespace

TEST(SignOAuthRequest, ReproducesTheDocumentationExample) {
    const auto signedRequest = SignOAuthRequest(DocumentationExample());
    // The base address has the query cut off.
    EXPECT_EQ(signedRequest.baseAddress, "https://api.twitter.com/1.1/statuses/update.json");
    EXPECT_EQ(
        signedRequest.baseString,
        "POST&https%3A%2F%2Fapi.twitter.com%2F1.1%2Fstatuses%2Fupdate.json&include_entities%3Dtrue%26"
        "oauth_consumer_key%3Dxvz1evFS4wEEPTGEFPHBog%26oauth_nonce%"
        "3DkYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"
        "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1318622958%26oauth_token%3D370773112-"
        "GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb%26oauth_version%3D1.0%26status%3DHello%2520Ladies%2520%252B"
        "%2520Gentlemen%252C%2520a%2520signed%2520OAuth%2520request%2521");
    EXPECT_EQ(signedRequest.signature, "hCtSmYh+iHYCEqBWrE7C7hYmtUk=");
    // The signature sits among the sorted pairs between oauth_nonce and oauth_signature_method,
    // with its + and = escaped, and status now uses %20 for blanks.
    EXPECT_EQ(
        signedRequest.parameters,
        "include_entities=true&oauth_consumer_key=xvz1evFS4wEEPTGEFPHBog"
        "&oauth_nonce=kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"
        "&oauth_signature=hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D&oauth_signature_method=HMAC-SHA1"
        "&oauth_timestamp=1318622958&oauth_token=379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"
        "&oauth_version=1.0&status=Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%20request%21");
}

TEST(SignOAuthRequest, AddressWithoutQuerySignsOnlyTheOAuthPairs) {
    const auto signedRequest = SignOAuthRequest(PlainRequest("https://api.localhost/x.json"));
    EXPECT_EQ(signedRequest.baseAddress, "https://api.localhost/x.json");
    EXPECT_EQ(signedRequest.baseString,
              "POST&https%3A%2F%2Fapi.localhost%2Fx.json&oauth_consumer_key%3Dck%26oauth_nonce%3Dn0%26"
              "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1700000000%26oauth_token%3Dtk%26"
              "oauth_version%3D1.0");
    // No status appears, and the signature pair is not first, as the leading ampersand in the
    // search requires.
    EXPECT_EQ(signedRequest.parameters.find("status"), std::string::npos);
    EXPECT_NE(signedRequest.parameters.find("&oauth_signature="), std::string::npos);
}

TEST(SignOAuthRequest, BlankTildeAndPlusTravelAsTheRfcWants) {
    const auto signedRequest =
        SignOAuthRequest(PlainRequest("https://api.localhost/u?status=" + PercentEncode("a b~c+d*")));
    // PercentEncode gives a+b%7Ec%2Bd*; the parameters carry a%20b~c%2Bd%2A, and the base string
    // encodes that once more.
    EXPECT_NE(signedRequest.parameters.find("&status=a%20b~c%2Bd%2A"), std::string::npos);
    EXPECT_NE(signedRequest.baseString.find("status%3Da%2520b~c%252Bd%252A"), std::string::npos);
}

TEST(SignOAuthRequest, EmptyTokenStillSendsThePairAndSignsWithTheConsumerSecretAlone) {
    auto request = PlainRequest("https://api.localhost/u?status=x");
    request.token.clear();
    request.tokenSecret.clear();
    const auto signedRequest = SignOAuthRequest(request);
    EXPECT_NE(signedRequest.parameters.find("&oauth_token=&"), std::string::npos);
    // With no token secret the key is the consumer secret followed by a lone ampersand.
    EXPECT_EQ(signedRequest.signature, HmacSha1Base64("cs&", signedRequest.baseString));
}

TEST(SignOAuthRequest, GetSignsWithTheGetMethodWord) {
    auto request = PlainRequest("https://api.localhost/u");
    request.post = false;
    // rfind from position 0 tests that the base string starts with GET and the encoded address.
    EXPECT_EQ(SignOAuthRequest(request).baseString.rfind("GET&https%3A%2F%2Fapi.localhost%2Fu&", 0), 0u);
}

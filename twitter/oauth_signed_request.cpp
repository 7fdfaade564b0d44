/*
 * Signs one API request. It splits the url at "?", brings the query into the OAuth encoding,
 * merges it with the OAuth parameters and sorts them. It then signs the base string and sorts
 * again with oauth_signature added, giving the body or query to send.
 */
#include "twitter/oauth_signed_request.h"

#include "twitter/oauth_encoding.h"
#include "twitter/oauth_params.h"
#include "twitter/oauth_signature.h"

namespace {

// These names already stand in ascending order. The timestamp's digits pass through OAuthEncode
// unchanged.
std::string OAuthParameterText(const OAuthRequest& request) {
    return "oauth_consumer_key=" + OAuthEncode(request.consumerKey) +
           "&oauth_nonce=" + OAuthEncode(request.nonce) + "&oauth_signature_method=HMAC-SHA1" +
           "&oauth_timestamp=" + OAuthEncode(std::to_string(request.timestamp)) +
           "&oauth_token=" + OAuthEncode(request.token) + "&oauth_version=1.0";
}

} // namespace

SignedOAuthRequest SignOAuthRequest(const OAuthRequest& request) {
    SignedOAuthRequest signedRequest;
    // substr(0, npos) keeps the whole url when it has no "?".
    const auto question = request.url.find('?');
    signedRequest.baseAddress = request.url.substr(0, question);
    const std::string query =
        question == std::string::npos ? "" : FixUpQuery(request.url.substr(question + 1));

    std::string parameters = OAuthParameterText(request);
    // An empty query adds no "&", which would otherwise leave an empty pair that sorts to the
    // front.
    if (!query.empty())
        parameters += "&" + query;
    parameters = sort_param(parameters);

    signedRequest.baseString =
        SignatureBaseString(request.post ? "POST" : "GET", signedRequest.baseAddress, parameters);
    // An empty token secret leaves the key as the consumer secret followed by "&".
    signedRequest.signature =
        OAuthSignature(signedRequest.baseString, request.consumerSecret, request.tokenSecret);
    // The second sort places oauth_signature by name: after oauth_nonce, and before
    // oauth_signature_method, because "=" sorts below "_".
    signedRequest.parameters =
        sort_param(parameters + "&oauth_signature=" + OAuthEncode(signedRequest.signature));
    return signedRequest;
}

/*
 * Provides the two encodings used for OAuth signing. OAuthEncode percent-encodes every byte
 * outside the unreserved set, and FixUpQuery turns a query that is already form-encoded into that
 * same form through a fixed run of text replacements.
 */
#include "twitter/oauth_encoding.h"

#include "textutil/percent_encode.h"
#include "textutil/toolstd.h"

#include <array>
#include <utility>

std::string OAuthEncode(std::string_view bytes) {
    return PercentEncodeUnreserved(bytes);
}

std::string FixUpQuery(std::string_view query) {
    // Each step runs over the whole text before the next one starts. For example, "a+b(c)" becomes
    // "a%20b%28c%29".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSteps = {{
        {"(", "%28"},
        {")", "%29"},
        {"*", "%2A"},
        {"!", "%21"},
        {"$", "%24"},
        {"@", "%40"},
        {"'", "%27"},
        {",", "%2C"},
        {"+", "%20"},
        {"%7E", "~"},
    }};
    std::string text(query);
    for (const auto& [from, to] : kSteps)
        text = ReplaceAll(text, from, to);
    return text;
}

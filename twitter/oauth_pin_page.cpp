/*
 * Pulls values out of pages and replies by plain text search. It reads the PIN from the authorize
 * result page and single fields from form-encoded token replies.
 */
#include "twitter/oauth_pin_page.h"

#include "textutil/toolstd.h"

namespace {

constexpr std::string_view kPinMarker = "\"code-desc\"><code>";

} // namespace

std::string PinOfPage(std::string_view page) {
    std::string text(page);
    // Only all-upper and all-lower CODE tags are brought to one form; a mixed-case tag such as
    // "<Code>" is not found.
    text = ReplaceAll(text, "<CODE>", "<code>");
    text = ReplaceAll(text, "</CODE>", "</code>");
    const std::size_t marker = text.find(kPinMarker);
    if (marker == std::string::npos)
        return {};
    const std::size_t start = marker + kPinMarker.size();
    const std::size_t end = text.find('<', start);
    // When no "<" follows, the PIN runs to the end of the page.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TokenReplyValue(std::string_view reply, std::string_view key) {
    // Keys are matched whole, so "oauth_token=" does not match inside "oauth_token_secret=".
    const std::string text = "&" + std::string(reply) + "&";
    const std::string field = "&" + std::string(key) + "=";
    const std::size_t at = text.find(field);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + field.size();
    // The added trailing "&" guarantees that this find succeeds. For example,
    // "oauth_token=ab&oauth_token_secret=cd" with key "oauth_token_secret" gives "cd". Values come
    // back as written, without decoding.
    return text.substr(start, text.find('&', start) - start);
}
